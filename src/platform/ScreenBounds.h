#pragma once

#include <cstdint>

#include "platform/Math.h"
#include "platform/Rect.h"

namespace platform {

// The screen pixels (top left origin) that vertices can cover once transformed by `worldViewProjection`
// into the viewport: conservative (a pixel of margin) and clipped to the viewport. A vertex at or
// behind the eye gives the whole viewport; no vertices give an empty rectangle.
Rect ProjectedBounds(const Vec3* positions, std::uint32_t count, std::uint32_t stride,
                     const Matrix& worldViewProjection, const Viewport& viewport);

// The viewport's pixels as a rectangle.
Rect ViewportRect(const Viewport& viewport);
bool IsEmpty(const Rect& r);
// The smallest rectangle holding both; an empty one adds nothing.
Rect Union(const Rect& a, const Rect& b);

// Calls `band` with up to four rectangles that together cover `outer` less `inner` (which
// must lie inside `outer` or be empty).
template <typename F>
void ForEachBandOutside(const Rect& outer, const Rect& inner, F band)
{
    if (IsEmpty(outer)) return;
    if (IsEmpty(inner)) {
        band(outer);
        return;
    }
    if (inner.top > outer.top) band(Rect{outer.left, outer.top, outer.right, inner.top});
    if (inner.bottom < outer.bottom) band(Rect{outer.left, inner.bottom, outer.right, outer.bottom});
    if (inner.left > outer.left) band(Rect{outer.left, inner.top, inner.left, inner.bottom});
    if (inner.right < outer.right) band(Rect{inner.right, inner.top, outer.right, inner.bottom});
}

} // namespace platform
