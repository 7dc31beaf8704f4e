#include "room/CameraDisplay.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

#include "core/GameConstants.h"
#include "gfx/ScreenImage.h"
#include "model/Character.h"
#include "nav/Point2.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"
#include "room/CameraView.h"
#include "room/CharacterLight.h"
#include "room/Overlay.h"
#include "scripts/ScriptRegistry.h"

CameraDisplay::CameraDisplay(const GameServices& services, CameraView& camera, ScriptRegistry& scriptRegistry)
    : device_(services.device),
      camera_(camera),
      player_(services.player),
      backBuffer_(services.backBuffer),
      scriptRegistry_(scriptRegistry)
{}

CameraDisplay::~CameraDisplay()
{
    // The overlays stay with the room data for the camera's next showing; only images go.
    for (const auto& overlay : camera_.Overlays())
        overlay->Unload();
}

bool CameraDisplay::Activate()
{
    const CameraRecord& record = *camera_.Record();
    background_ = std::make_unique<ScreenImage>(&device_);
    if (platform::Succeeded(background_->Load(record.background))) FitBackground(record.background);
    const platform::Matrix view =
        platform::MatrixLookAtLH({record.eyeX, record.eyeY, record.eyeZ}, {record.atX, record.atY, record.atZ},
                                 {record.upX, record.upY, record.upZ});
    device_.SetTransform(platform::TransformKind::View, view);
    device_.SetRenderState(platform::RenderState::TextureFactor, characterlight::FromRecord(record));
    for (const auto& overlay : camera_.Overlays())
        overlay->Load();
    return true;
}

// A background is a render of exactly the camera's view, which the projection spreads over the
// whole screen whatever the render's size: stretched to the screen, one of another size (a render
// at another resolution) still shows the floor where the characters stand. One of another pixel
// format cannot be copied at all, and the copy says so.
void CameraDisplay::FitBackground(const std::string& file)
{
    const platform::Surface* surface = background_->Surface();
    const auto width = static_cast<std::uint32_t>(game::kScreenWidth);
    const auto height = static_cast<std::uint32_t>(game::kScreenHeight);
    if (surface->Width() == width && surface->Height() == height) return;
    if (backBuffer_.Surface() == nullptr || surface->Format() != backBuffer_.Surface()->Format()) return;
    const std::string wrong = "is " + std::to_string(surface->Width()) + "x" + std::to_string(surface->Height()) +
                              ", not the screen's " + std::to_string(width) + "x" + std::to_string(height);
    const bool stretched = platform::Succeeded(background_->StretchTo(width, height));
    platform::LogFileError(file, wrong + (stretched ? "; it is stretched to the screen" : ", and cannot be stretched"));
}

void CameraDisplay::Render()
{
    if (background_ != nullptr && background_->Surface() != nullptr)
        backBuffer_.CopyFrom(background_.get(), nullptr, 0, 0);
    DrawScripts();
    DrawCharactersAndOverlays();
    scriptRegistry_.RenderOver();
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
    if (!camera_.IsNoPlayer()) characters.push_back(&player_);
    const std::vector<Character*> others = scriptRegistry_.GetCharacters();
    characters.insert(characters.end(), others.begin(), others.end());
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
    if (camera_.IsNoPlayer()) {
        for (Character* character : characters)
            RenderLit(*character);
        return;
    }
    std::vector<float> feet;
    for (const Character* character : characters) {
        Point2 at;
        // A character with no place on screen counts as furthest back: every cut-out covers it.
        feet.push_back(character->GetScreenPosition(&at) ? at.y : -std::numeric_limits<float>::infinity());
    }
    const auto& overlays = camera_.Overlays();
    for (const DrawStep& step : DrawOrder(overlays, feet))
        if (step.kind == DrawStep::Kind::Character)
            RenderLit(*characters[step.index]);
        else if (overlays[step.index]->IsShown())
            overlays[step.index]->Draw();
}

void CameraDisplay::RenderLit(Character& character)
{
    device_.SetRenderState(platform::RenderState::TextureFactor,
                           characterlight::AtFloor(*camera_.Record(), FloorBrightnessUnder(character)));
    character.Render();
}

float CameraDisplay::FloorBrightnessUnder(const Character& character) const
{
    const platform::Surface* picture = background_ != nullptr ? background_->Surface() : nullptr;
    Point2 feet;
    // A picture whose pixels live only on the device has no floor to read.
    if (picture == nullptr || picture->Format() != platform::PixelFormat::X8R8G8B8 ||
        picture->ByteSize() < static_cast<std::size_t>(picture->Pitch()) * picture->Height() ||
        !character.GetScreenPosition(&feet))
        return 0.0f;
    const std::uint8_t* bytes = picture->Pixels();
    const std::uint32_t pitch = picture->Pitch();
    const auto at = [&](int x, int y) {
        std::uint32_t p = 0;
        std::memcpy(&p, bytes + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4, sizeof p);
        return p;
    };
    return characterlight::FloorBrightness(at, static_cast<int>(picture->Width()), static_cast<int>(picture->Height()),
                                           feet.x, feet.y);
}

void CameraDisplay::DrawScripts()
{
    scriptRegistry_.Render();
}
