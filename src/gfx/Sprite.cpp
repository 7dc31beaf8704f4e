/*
 * Draws a Texture through the device's sprite renderer, building one matrix from the scaling,
 * rotation and position the texture carries. Draw does the work, and DrawBlended wraps it in
 * source-alpha blending.
 */
#include "gfx/Sprite.h"

#include "gfx/Texture.h"
#include "platform/Math.h"

namespace {
// White at full alpha: the texture's own colours pass through unchanged.
constexpr std::uint32_t kUnmodulated = 0xFFFFFFFFu;
}

Sprite::Sprite(platform::RenderDevice* device)
    : device_(device)
{
    // Without a device interface_ stays null and Draw returns kFail.
    if (device_) interface_ = device_->CreateSprite();
}

Sprite::~Sprite() = default;

platform::Result Sprite::Draw(const Texture* texture)
{
    // A texture whose file failed to load has nothing to draw; the device would refuse it too.
    if (!texture || !interface_ || !texture->DeviceTexture()) return platform::kFail;

    // The null and 0 in front mean that scaling has no centre or rotation of its own.
    const platform::Matrix transform = platform::MatrixTransformation2D(
        nullptr, 0.0f, texture->Scaling(), texture->RotationCentre(), texture->Rotation(), texture->Position());

    interface_->Begin(0);
    interface_->SetTransform(transform);
    const platform::Result result =
        interface_->Draw(texture->DeviceTexture(), texture->SourceRect(), nullptr, nullptr, kUnmodulated);
    interface_->End();
    return result;
}

platform::Result Sprite::DrawBlended(const Texture* texture)
{
    if (!device_) return platform::kFail;
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    // The result is held back so that blending is switched off even when Draw fails.
    const platform::Result result = Draw(texture);
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
    return result;
}
