/*
 * Draws a soft dark disc on the floor under a figure as one textured, alpha-blended square. The
 * texture is computed in code at the first draw and reused afterwards. Draw changes shared device
 * state, so it saves the values first and puts them back at the end.
 */
#include "model/ContactShadow.h"

#include <algorithm>
#include <cstring>

#include "platform/Image.h"

namespace {

constexpr std::uint32_t kSize = 64;

// Black, with alpha falling smoothly from the centre to nothing at the rim.
platform::DecodedImage ShadowImage()
{
    platform::DecodedImage image;
    image.info.width = image.info.height = kSize;
    image.info.format = image.pixelFormat = platform::PixelFormat::A8R8G8B8;
    image.pixels.resize(kSize * kSize * 4);
    for (std::uint32_t y = 0; y < kSize; ++y)
        for (std::uint32_t x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to the range -1 to 1: column 0 gives 0.5 / 64 * 2 - 1 =
            // -0.984, column 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float fall = std::max(0.0f, 1 - (dx * dx + dy * dy));
            // Squaring the falloff lets the edge fade out gently. At half the radius fall is 0.75,
            // its square 0.5625, so alpha is about 143 times kDarkness. In the corners fall is
            // clamped to 0, which keeps the square's outline invisible.
            const auto alpha = static_cast<std::uint32_t>(255 * ContactShadow::kDarkness * fall * fall);
            const std::uint32_t argb = alpha << 24;
            std::memcpy(&image.pixels[(y * kSize + x) * 4], &argb, 4);
        }
    return image;
}

} // namespace

ContactShadow::ContactShadow(platform::RenderDevice* device)
    : device_(device)
{}

ContactShadow::~ContactShadow() = default;

bool ContactShadow::MakeTexture()
{
    if (!tried_) {
        // Set before the attempt, so a failed creation is not repeated at every frame.
        tried_ = true;
        texture_ = device_->CreateTexture(ShadowImage(), nullptr);
    }
    return texture_ != nullptr;
}

void ContactShadow::Draw(const platform::Vec3& feet)
{
    using platform::RenderState;
    // The device is tested first because MakeTexture uses it unchecked.
    if (!device_ || !MakeTexture()) return;
    const float r = kRadius;
    // Clockwise as seen from above, the side every camera sees.
    const platform::MeshVertex quad[4] = {{{-r, 0, -r}, {0, 1, 0}, 0, 1},
                                          {{-r, 0, r}, {0, 1, 0}, 0, 0},
                                          {{r, 0, r}, {0, 1, 0}, 1, 0},
                                          {{r, 0, -r}, {0, 1, 0}, 1, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    const platform::Matrix world = device_->GetTransform(platform::TransformKind::World);
    const std::uint32_t blend = device_->GetRenderState(RenderState::AlphaBlendEnable);
    const std::uint32_t source = device_->GetRenderState(RenderState::SrcBlend);
    const std::uint32_t destination = device_->GetRenderState(RenderState::DestBlend);
    const std::uint32_t depth = device_->GetRenderState(RenderState::ZEnable);

    // The height is fixed just above the floor and feet.y is ignored.
    device_->SetTransform(platform::TransformKind::World, platform::MatrixTranslation(feet.x, 0.05f, feet.z));
    device_->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_->SetRenderState(RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    // The patch must not hide the soles that touch it.
    device_->SetRenderState(RenderState::ZEnable, 0);
    device_->SetTexture(0, texture_.get());
    device_->DrawIndexedTriangles(quad, 4, indices, 6);

    // Stage 0 is left empty, while the states and the world matrix return to their saved values.
    device_->SetTexture(0, nullptr);
    device_->SetRenderState(RenderState::ZEnable, depth);
    device_->SetRenderState(RenderState::DestBlend, destination);
    device_->SetRenderState(RenderState::SrcBlend, source);
    device_->SetRenderState(RenderState::AlphaBlendEnable, blend);
    device_->SetTransform(platform::TransformKind::World, world);
}
