#pragma once

#include <cstdint>
#include <memory>

#include "gfx/FadeDirection.h"
#include "gfx/FadeQuad.h"
#include "platform/RenderDevice.h"
#include "platform/Result.h"

// Covers the whole screen with one colour whose opacity ramps over time. Drawn only while a
// fade command of the sequence player is pending.
class ScreenFader {
public:
    // width and height are the screen size; the quad covers the viewport whatever they are.
    ScreenFader(platform::RenderDevice* device, std::int32_t width, std::int32_t height);
    ~ScreenFader();
    ScreenFader(const ScreenFader&) = delete;
    ScreenFader& operator=(const ScreenFader&) = delete;

    // Does not replace a fade that still runs: call ResetFade first.
    void StartFade(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t startAlpha,
                   FadeDirection direction, std::uint32_t duration);
    void ResetFade();
    bool IsFading() const;
    // Draws (and advances) the fade over everything; kFail without a quad.
    platform::Result Render();

    FadeQuad* Quad() const { return quad_.get(); }

private:
    std::unique_ptr<FadeQuad> quad_;
    platform::RenderDevice* device_;
};
