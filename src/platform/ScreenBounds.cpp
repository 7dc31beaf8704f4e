/*
 * Works out which viewport pixels a set of vertices may touch, and gives the rectangle helpers
 * that go with it. Vertices are projected one by one into a running minimum and maximum in
 * normalised coordinates, and only the final box is turned into pixels, widened and clamped.
 * Rectangles are half-open, so one whose edges meet is empty.
 */
#include "platform/ScreenBounds.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Below this w a vertex is at the eye or behind it: its projection says nothing.
constexpr float kNearW = 1e-4f;

} // namespace

Rect ViewportRect(const Viewport& v)
{
    return {static_cast<std::int32_t>(v.x), static_cast<std::int32_t>(v.y), static_cast<std::int32_t>(v.x + v.width),
            static_cast<std::int32_t>(v.y + v.height)};
}

bool IsEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

Rect Union(const Rect& a, const Rect& b)
{
    // An empty rectangle must not enter the min and max below, or its corner would stretch the
    // result.
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect ProjectedBounds(const Vec3* positions, std::uint32_t count, std::uint32_t stride, const Matrix& m,
                     const Viewport& viewport)
{
    if (count == 0) return {};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(positions);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The stride is in bytes, so positions can sit inside larger vertices.
        const Vec3& p = *reinterpret_cast<const Vec3*>(bytes + static_cast<std::size_t>(i) * stride);
        // Clip z plays no part: only x, y and w are worked out (a character is 20000 vertices a frame).
        const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
        // Written as a negation so that a NaN w also takes this way out. One such vertex settles
        // the answer for the whole set, because dividing by its w would give a meaningless box.
        if (!(w > kNearW)) return ViewportRect(viewport);
        const float x = (p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0]) / w;
        const float y = (p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1]) / w;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const Rect whole = ViewportRect(viewport);
    const auto toPixel = [](float base, float size, float ndc) {
        // Maps -1..1 onto the viewport: with base 0 and size 1024, -1 gives 0, 0 gives 512 and 1
        // gives 1024.
        return base + (ndc + 1.0f) * 0.5f * size;
    };
    const float left = toPixel(static_cast<float>(viewport.x), static_cast<float>(viewport.width), minX);
    const float right = toPixel(static_cast<float>(viewport.x), static_cast<float>(viewport.width), maxX);
    // Screen y runs down, clip y up.
    const float top = toPixel(static_cast<float>(viewport.y), static_cast<float>(viewport.height), -maxY);
    const float bottom = toPixel(static_cast<float>(viewport.y), static_cast<float>(viewport.height), -minY);
    const auto clampTo = [](float v, std::int32_t lo, std::int32_t hi) {
        // Clamps while still in float, because converting a float outside the integer's range is
        // undefined.
        return static_cast<std::int32_t>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    Rect r{clampTo(std::floor(left) - 1.0f, whole.left, whole.right),
           clampTo(std::floor(top) - 1.0f, whole.top, whole.bottom),
           clampTo(std::ceil(right) + 1.0f, whole.left, whole.right),
           clampTo(std::ceil(bottom) + 1.0f, whole.top, whole.bottom)};
    // A box wholly off one side has both edges clamped to the same border, and comes back as the
    // all-zero rectangle.
    return IsEmpty(r) ? Rect{} : r;
}

} // namespace platform
