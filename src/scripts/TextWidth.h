#pragma once

#include <cstdint>
#include <string>

#include "platform/Font.h"

// How far a line of text reaches from its left edge, as the font lays it out.
inline std::int32_t TextWidth(platform::Font& font, const std::string& text)
{
    platform::Rect extent{0, 0, 0, 0};
    font.DrawText(text, &extent, platform::kTextCalcRect, 0xFF000000u);
    return extent.right;
}
