/*
 * Draws soft spots of light by stretching, turning and tinting one small white texture. Shaft and
 * Fade prepare the values: Shaft makes a long thin spot between two points, and Fade dims a
 * colour. Draw then adds the whole list to the picture in one sprite batch, so overlapping spots
 * brighten each other.
 */
#include "gfx/LightGlow.h"

#include <algorithm>
#include <cmath>

#include "gfx/ArgbImage.h"
#include "gfx/Sprite.h"

namespace {

// White, its alpha falling off from the middle like a lens's blur of a bright point.
platform::DecodedImage SpotImage()
{
    constexpr int size = LightGlow::kSize;
    constexpr float centre = (size - 1) / 2.0f;
    std::vector<std::uint32_t> argb(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the middle as a share of the half width: 1 at the middle of an edge,
            // more in the corners, which stay clear.
            const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            // The second factor brings the alpha to 0 at r = 1, where the exponential alone would
            // leave a faint rim. At r = 0.5 it gives 0.37 * 0.75, an alpha of 70.
            const float a = r >= 1.0f ? 0.0f : std::exp(-4.0f * r * r) * (1.0f - r * r);
            argb[static_cast<std::size_t>(y * size + x)] =
                static_cast<std::uint32_t>(std::lround(255.0f * a)) << 24 | 0x00FFFFFFu;
        }
    }
    return ArgbImage(size, size, argb);
}

} // namespace

LightGlow::LightGlow(platform::RenderDevice* device)
    : device_(device)
{}

LightGlow::~LightGlow() = default;

// From (0, 0) to (100, 0) the centre is (50, 0), the half length 50 and the angle -90 degrees, in
// radians.
LightGlow::Spot LightGlow::Shaft(const platform::Vec2& from, const platform::Vec2& to, float halfWidth,
                                 std::uint32_t colour)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // The spot's long axis is its y axis: turned from straight down to the shaft's direction.
    return {.centre = {(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f},
            .halfSize = {halfWidth, length / 2.0f},
            .angle = std::atan2(-dx, dy),
            .colour = colour};
}

// Scales only the alpha: 0x80FFFFFF at a share of 0.5 becomes 0x40FFFFFF. Shares outside 0 to 1
// are clamped.
std::uint32_t LightGlow::Fade(std::uint32_t colour, float share)
{
    const float alpha = static_cast<float>(colour >> 24) * std::clamp(share, 0.0f, 1.0f);
    return static_cast<std::uint32_t>(std::lround(alpha)) << 24 | (colour & 0x00FFFFFFu);
}

void LightGlow::Draw(Sprite& sprite, const std::vector<Spot>& spots)
{
    if (device_ == nullptr || sprite.Interface() == nullptr || spots.empty()) return;
    // Made at the first Draw that has spots, then reused; if creation fails, the next Draw tries
    // again.
    if (!spot_) spot_ = device_->CreateTexture(SpotImage(), nullptr);
    if (!spot_) return;
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_->SetRenderState(platform::RenderState::DestBlend, platform::kBlendOne);
    platform::SpriteRenderer* renderer = sprite.Interface();
    renderer->Begin(0);
    const float half = kSize / 2.0f;
    for (const Spot& spot : spots) {
        const platform::Vec2 scaling{spot.halfSize.x / half, spot.halfSize.y / half};
        const platform::Vec2 middle{half, half};
        // Scaling and turning pivot on the texture's middle, so this offset alone brings that
        // middle to the spot's centre.
        const platform::Vec2 at{spot.centre.x - half, spot.centre.y - half};
        renderer->SetTransform(platform::MatrixTransformation2D(&middle, 0.0f, &scaling, &middle, spot.angle, &at));
        renderer->Draw(spot_.get(), nullptr, nullptr, nullptr, spot.colour);
    }
    renderer->End();
    // Sets fixed values, not the ones found on entry: blending ends up off, whatever it was
    // before.
    device_->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
}
