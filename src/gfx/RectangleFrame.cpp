/*
 * Draws flat coloured bars through the shared sprite interface: four thin ones for an outline, one
 * for a filled rectangle. Both public calls only work out bar geometry and hand it to DrawBars,
 * which stretches a single white pixel over each bar and tints it. Blending is switched on for the
 * batch and off again at its end.
 */
#include "gfx/RectangleFrame.h"

#include "gfx/Sprite.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace {

platform::DecodedImage WhitePixel()
{
    platform::DecodedImage image;
    image.info = {1, 1, platform::PixelFormat::A8R8G8B8, platform::ImageFileFormat::Unknown};
    image.pixelFormat = platform::PixelFormat::A8R8G8B8;
    image.pixels = {0xFF, 0xFF, 0xFF, 0xFF};
    return image;
}

} // namespace

RectangleFrame::RectangleFrame(platform::RenderDevice& device)
    : device_(device)
{}

RectangleFrame::~RectangleFrame() = default;

void RectangleFrame::Draw(Sprite& sprite, const platform::Rect& rect, std::uint32_t colour)
{
    const std::int32_t t = kThickness;
    // Both edges belong to the rectangle, hence the + 1: left 10 and right 19 make a width of 10.
    const std::int32_t width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
    // The top and bottom bars take the corners and the side bars only the height between, so no
    // pixel is blended twice and a translucent colour stays even. With left 10, top 20 and width
    // 10, the top bar starts at (7, 17) and is 16 by 3.
    const Bar bars[] = {{rect.left - t, rect.top - t, width + 2 * t, t},
                        {rect.left - t, rect.bottom + 1, width + 2 * t, t},
                        {rect.left - t, rect.top, t, height},
                        {rect.right + 1, rect.top, t, height}};
    DrawBars(sprite, bars, colour);
}

void RectangleFrame::Fill(Sprite& sprite, const platform::Rect& rect, std::uint32_t colour)
{
    const Bar bar{rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1};
    DrawBars(sprite, {&bar, 1}, colour);
}

void RectangleFrame::DrawBars(Sprite& sprite, std::span<const Bar> bars, std::uint32_t colour)
{
    if (sprite.Interface() == nullptr) return;
    // Made at the first draw and kept; if creation fails, nothing is drawn and the next call tries
    // again.
    if (!pixel_) pixel_ = device_.CreateTexture(WhitePixel(), nullptr);
    if (!pixel_) return;
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device_.SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_.SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    platform::SpriteRenderer* renderer = sprite.Interface();
    renderer->Begin(0);
    for (const Bar& bar : bars) {
        // The one white pixel stretched over the bar.
        const platform::Vec2 scaling{static_cast<float>(bar.width), static_cast<float>(bar.height)};
        const platform::Vec2 at{static_cast<float>(bar.x), static_cast<float>(bar.y)};
        // The texture is one pixel in size, so the scale factors are the bar's width and height in
        // pixels.
        renderer->SetTransform(platform::MatrixTransformation2D(nullptr, 0.0f, &scaling, nullptr, 0.0f, &at));
        renderer->Draw(pixel_.get(), nullptr, nullptr, nullptr, colour);
    }
    renderer->End();
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
}
