#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/DeviceTexture.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"

class Sprite;

// The outline of a screen rectangle, blended over what is drawn: the hover state of things whose
// pictures have no lit twin (the save slots, the menu's buttons painted into its background).
class RectangleFrame {
public:
    static constexpr std::int32_t kThickness = 3;

    explicit RectangleFrame(platform::RenderDevice& device);
    ~RectangleFrame();
    RectangleFrame(const RectangleFrame&) = delete;
    RectangleFrame& operator=(const RectangleFrame&) = delete;

    // Just outside the rectangle (its bounds inside), so what it frames stays whole.
    void Draw(Sprite& sprite, const platform::Rect& rect, std::uint32_t colour);
    // The rectangle itself (its bounds inside), blended: a dimmed screen, a panel behind text.
    void Fill(Sprite& sprite, const platform::Rect& rect, std::uint32_t colour);

private:
    struct Bar {
        std::int32_t x, y, width, height;
    };
    void DrawBars(Sprite& sprite, std::span<const Bar> bars, std::uint32_t colour);

    platform::RenderDevice& device_;
    std::unique_ptr<platform::DeviceTexture> pixel_;
};
