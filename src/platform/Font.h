#pragma once

#include <cstdint>
#include <string>

#include "platform/Rect.h"

namespace platform {

// Text format flags (their usual values).
inline constexpr std::uint32_t kTextLeft = 0x0;
inline constexpr std::uint32_t kTextCentre = 0x1;
inline constexpr std::uint32_t kTextRight = 0x2;
inline constexpr std::uint32_t kTextSingleLine = 0x20;
inline constexpr std::uint32_t kTextNoClip = 0x100;
inline constexpr std::uint32_t kTextCalcRect = 0x400;

struct FontDescription {
    std::int32_t height = 22; // cell height in pixels
    std::uint32_t width = 10;
    std::uint32_t weight = 400;
    std::string face = "Arial"; // served by Liberation Sans, which has its metrics
};

class Font {
public:
    virtual ~Font() = default;
    // Draws one line into the rectangle (not wrapped; clipped to it unless kTextNoClip).
    // With kTextCalcRect nothing is drawn and `rect` is set to the text's extent.
    // Returns the height of the drawn text in pixels, 0 on failure.
    virtual std::int32_t DrawText(const std::string& text, Rect* rect, std::uint32_t format, std::uint32_t colour) = 0;
};

} // namespace platform
