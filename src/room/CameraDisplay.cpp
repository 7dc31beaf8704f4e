#include "room/CameraDisplay.h"

#include <algorithm>
#include <limits>
#include <numeric>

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
    DrawCharactersAndOverlays();
}

std::vector<CameraDisplay::DrawStep> CameraDisplay::DrawOrder(const std::vector<std::unique_ptr<Overlay>>& overlays,
                                                              const std::vector<float>& feet)
{
    std::vector<std::size_t> characters(feet.size());
    std::iota(characters.begin(), characters.end(), std::size_t{0});
    std::stable_sort(characters.begin(), characters.end(),
                     [&](std::size_t a, std::size_t b) { return feet[a] < feet[b]; });
    std::vector<DrawStep> steps;
    std::size_t next = 0;
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        const float baseline = static_cast<float>(overlays[i]->Record()->baseline);
        while (next < characters.size() && baseline > feet[characters[next]])
            steps.push_back({DrawStep::Kind::Character, characters[next++]});
        // Behind everyone the background shows the cut-out already; not so an item, which the
        // background leaves out so that it can be taken.
        if (next > 0 || characters.empty() || overlays[i]->IsItem()) steps.push_back({DrawStep::Kind::Overlay, i});
    }
    while (next < characters.size())
        steps.push_back({DrawStep::Kind::Character, characters[next++]});
    return steps;
}

std::vector<Character*> CameraDisplay::Characters() const
{
    std::vector<Character*> characters;
    if (player_ != nullptr && camera_ != nullptr && !camera_->IsNoPlayer()) characters.push_back(player_);
    if (scriptRegistry_ != nullptr) {
        const std::vector<Character*> others = scriptRegistry_->GetCharacters();
        characters.insert(characters.end(), others.begin(), others.end());
    }
    return characters;
}

void CameraDisplay::DrawCharactersAndOverlays()
{
    const std::vector<Character*> characters = Characters();
    // While nobody walks, a standing figure may show his breathing at a lower rate.
    const bool still =
        std::none_of(characters.begin(), characters.end(), [](const Character* c) { return c->IsWalking(); });
    for (Character* character : characters)
        character->SetSceneStill(still);
    // A camera that shows no player shows no cut-outs either: its characters stand in front.
    if (camera_ == nullptr || camera_->IsNoPlayer()) {
        for (Character* character : characters)
            character->Render();
        return;
    }
    std::vector<float> feet;
    for (const Character* character : characters) {
        Point2 at;
        // A character with no place on screen counts as furthest back: every cut-out covers it.
        feet.push_back(character->GetScreenPosition(&at) ? at.y : -std::numeric_limits<float>::infinity());
    }
    const auto& overlays = camera_->Overlays();
    for (const DrawStep& step : DrawOrder(overlays, feet)) {
        if (step.kind == DrawStep::Kind::Character)
            characters[step.index]->Render();
        else if (overlays[step.index]->IsShown())
            overlays[step.index]->Draw();
    }
}

void CameraDisplay::DrawScripts()
{
    if (scriptRegistry_ != nullptr) scriptRegistry_->Render();
}
