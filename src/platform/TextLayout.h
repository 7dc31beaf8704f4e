#pragma once

#include <cstdint>

#include "platform/Rect.h"

namespace platform {

// Where one line of text of the given extent goes inside `rect` under the left, centre and
// right formats (top aligned), before clipping.
Rect PlaceTextLine(const Rect& rect, std::int32_t textWidth, std::int32_t lineHeight, std::uint32_t format);

// The part of `area` inside `clip`; empty (right <= left or bottom <= top) when they miss.
Rect Intersect(const Rect& area, const Rect& clip);

// The rectangle the calc-rect mode reports: the top left stays, the size becomes the text's.
Rect CalcTextRect(const Rect& rect, std::int32_t textWidth, std::int32_t lineHeight);

} // namespace platform
