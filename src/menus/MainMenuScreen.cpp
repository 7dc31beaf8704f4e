/*
 * Offers Continue on the main menu while the autosave can be loaded. Activate asks the autosave
 * once and stores the answer in offered_; Render and HandleMouse rely on that answer, so the file
 * is not checked again for each frame. Deactivate withdraws the offer until the next Activate.
 */
#include "menus/MainMenuScreen.h"

#include "core/GameConstants.h"
#include "gfx/RectangleFrame.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "platform/Math.h"
#include "sequence/GameHost.h"

namespace {

// The plate's picture reaches past its button by its shadow.
constexpr float kPlateMargin = 3.0f;
constexpr std::uint32_t kHoverColour = 0xFFFFE8A0u;

} // namespace

MainMenuScreen::MainMenuScreen(const ScriptContext& context)
    : EventScript(context),
      autosave_(context.host, context.flags, context.sequencePlayer)
{}

// Defined here because the header only declares Texture and RectangleFrame, and unique_ptr needs
// the full types to delete them.
MainMenuScreen::~MainMenuScreen() = default;

int MainMenuScreen::Activate()
{
    offered_ = autosave_.CanContinue();
    // Made on the first offer and kept for later activations. hoverFrame_ is made together with
    // plate_, so Render's test of plate_ covers both.
    if (offered_ && !plate_) {
        plate_ = std::make_unique<Texture>(&Context().device);
        plate_->Load(kPlateFile);
        hoverFrame_ = std::make_unique<RectangleFrame>(Context().device);
    }
    return 0;
}

int MainMenuScreen::Deactivate()
{
    offered_ = false;
    return 0;
}

int MainMenuScreen::Render()
{
    if (!offered_ || !plate_ || !plate_->DeviceTexture() || !Context().sprite.Interface()) return 0;
    platform::RenderDevice& device = Context().device;
    device.SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device.SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    platform::SpriteRenderer* sprite = Context().sprite.Interface();
    // The picture starts at 412 - 3 = 409 and 250 - 3 = 247, which puts the button itself on
    // kContinueRect.
    const platform::Vec2 at{static_cast<float>(kContinueRect.left) - kPlateMargin,
                            static_cast<float>(kContinueRect.top) - kPlateMargin};
    sprite->Begin(0);
    sprite->SetTransform(platform::MatrixTransformation2D(nullptr, 0.0f, nullptr, nullptr, 0.0f, &at));
    sprite->Draw(plate_->DeviceTexture(), nullptr, nullptr, nullptr, 0xFFFFFFFFu);
    sprite->End();
    device.SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
    // Drawn after the plate so that the frame lies on top of it.
    if (CursorOnContinue()) hoverFrame_->Draw(Context().sprite, kContinueRect, kHoverColour);
    return 0;
}

int MainMenuScreen::HandleMouse()
{
    if (!offered_) return 0;
    const Cursor& cursor = Context().cursor;
    if (cursor.HasMoved() && cursor.GetKind() != game::kHotCursorKind && CursorOnContinue())
        Context().host.SetCursorKind(game::kHotCursorKind);
    if (LeftPressed() && CursorOnContinue()) autosave_.Continue();
    return 0;
}
