/*
 * Plain rectangle arithmetic for one line of text: placing it, clipping it or reporting its size,
 * with the text already measured by the caller.
 */
#include "platform/TextLayout.h"

#include <algorithm>

#include "platform/Font.h"

namespace platform {

Rect PlaceTextLine(const Rect& rect, std::int32_t textWidth, std::int32_t lineHeight, std::uint32_t format)
{
    std::int32_t left = rect.left;
    // Centre wins when both bits are set. Text 40 wide in a rect from 10 to 110 starts at 10 +
    // (100 - 40) / 2 = 40; text wider than the rect sticks out on both sides.
    if (format & kTextCentre)
        left = rect.left + (rect.Width() - textWidth) / 2;
    else if (format & kTextRight)
        left = rect.right - textWidth;
    return {left, rect.top, left + textWidth, rect.top + lineHeight};
}

Rect Intersect(const Rect& area, const Rect& clip)
{
    return {std::max(area.left, clip.left), std::max(area.top, clip.top), std::min(area.right, clip.right),
            std::min(area.bottom, clip.bottom)};
}

Rect CalcTextRect(const Rect& rect, std::int32_t textWidth, std::int32_t lineHeight)
{
    return {rect.left, rect.top, rect.left + textWidth, rect.top + lineHeight};
}

} // namespace platform
