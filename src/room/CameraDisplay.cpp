#include "room/CameraDisplay.h"

#include <limits>

#include "gfx/ScreenImage.h"
#include "model/Character.h"
#include "nav/Point2.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"
#include "room/CameraView.h"
#include "room/CharacterLight.h"
#include "room/Overlay.h"
#include "scripts/ScriptRegistry.h"

CameraDisplay::CameraDisplay(platform::RenderDevice* device, CameraView* camera, Character* player,
                             ScreenImage* backBuffer, ScriptRegistry* scriptRegistry)
    : device_(device),
      camera_(camera),
      player_(player),
      backBuffer_(backBuffer),
      scriptRegistry_(scriptRegistry)
{}

CameraDisplay::~CameraDisplay()
{
    // The overlays stay with the room data for the camera's next showing; only images go.
    if (camera_ != nullptr) {
        for (const auto& overlay : camera_->Overlays()) {
            overlay->Unload();
        }
    }
}

bool CameraDisplay::Activate()
{
    if (camera_ == nullptr) {
        return true;
    }
    const CameraRecord& record = *camera_->Record();
    background_ = std::make_unique<ScreenImage>(device_);
    background_->Load(record.background);
    if (device_ != nullptr) {
        const platform::Matrix view =
            platform::MatrixLookAtLH({record.eyeX, record.eyeY, record.eyeZ}, {record.atX, record.atY, record.atZ},
                                     {record.upX, record.upY, record.upZ});
        device_->SetTransform(platform::TransformKind::View, view);
        device_->SetRenderState(platform::RenderState::TextureFactor, characterlight::FromRecord(record));
    }
    for (const auto& overlay : camera_->Overlays()) {
        overlay->Load();
    }
    return true;
}

void CameraDisplay::Render()
{
    if (background_ != nullptr && background_->Surface() != nullptr && backBuffer_ != nullptr) {
        backBuffer_->CopyFrom(background_.get(), nullptr, 0, 0);
    }
    DrawScripts();
    if (camera_ != nullptr && !camera_->IsNoPlayer()) {
        DrawPlayerAndOverlays();
    }
}

std::size_t CameraDisplay::PlayerDrawIndex(const std::vector<std::unique_ptr<Overlay>>& overlays, float playerScreenY)
{
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        if (static_cast<float>(overlays[i]->Record()->baseline) > playerScreenY) {
            return i;
        }
    }
    return overlays.size();
}

void CameraDisplay::DrawPlayerAndOverlays()
{
    const auto& overlays = camera_->Overlays();
    // Overlays before the player's place are left out: the background already shows them. Not
    // so the items, which the background leaves out so that they can be taken.
    const std::size_t playerAt = PlayerDrawIndex(overlays, PlayerScreenY());
    for (std::size_t i = 0; i < playerAt; ++i) {
        if (overlays[i]->IsItem() && overlays[i]->IsShown()) overlays[i]->Draw();
    }
    DrawPlayer();
    for (std::size_t i = playerAt; i < overlays.size(); ++i) {
        if (overlays[i]->IsShown()) overlays[i]->Draw();
    }
}

void CameraDisplay::DrawScripts()
{
    if (scriptRegistry_ != nullptr) scriptRegistry_->Render();
}

void CameraDisplay::DrawPlayer()
{
    if (player_ != nullptr) {
        player_->Render();
    }
}

// Without a player every overlay counts as in front, which shows the cut-outs exactly as the
// background has them.
float CameraDisplay::PlayerScreenY() const
{
    Point2 feet;
    if (player_ != nullptr && player_->GetScreenPosition(&feet)) {
        return feet.y;
    }
    return -std::numeric_limits<float>::infinity();
}
