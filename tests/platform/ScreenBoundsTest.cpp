/*
 * Checks the rectangle helpers that work in screen pixels. ProjectedBounds is fed points through
 * one fixed camera and must return a clipped pixel rectangle around them, while ForEachBandOutside
 * and Union are checked on plain rectangles. Right and bottom edges are exclusive throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ScreenBounds.h"

using namespace platform;

namespace {

const Matrix kCamera =
    MatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0}) * MatrixPerspectiveFovLH(kPi / 2.0f, 1.0f, 1.0f, 100.0f);
const Viewport kScreen{0, 0, 1000, 1000, 0.0f, 1.0f};

Rect Bounds(const std::vector<Vec3>& points, const Viewport& viewport = kScreen)
{
    return ProjectedBounds(points.data(), static_cast<std::uint32_t>(points.size()), sizeof(Vec3), kCamera, viewport);
}

} // namespace

TEST(ScreenBoundsTest, ProjectedBoundsCoverThePointsAndStayOnScreen)
{
    // At distance 10 with a 90 degree field, x = 5 lands a quarter of the width right of centre.
    EXPECT_EQ(Bounds({{-5, 5, 0}, {5, -5, 0}}), (Rect{249, 249, 751, 751}));
    // The point lands on (500, 250); one pixel of margin on each side keeps the rectangle from
    // being empty.
    EXPECT_EQ(Bounds({{0, 5, 0}, {0, 5, 0}}), (Rect{499, 249, 501, 251}));
    EXPECT_EQ(Bounds({{-50, -50, 0}, {0, 0, 0}}), (Rect{0, 499, 501, 1000})); // clipped to the screen
    EXPECT_EQ(Bounds({{40, 40, 0}, {60, 60, 0}}), Rect{});                    // wholly off screen
    EXPECT_EQ(Bounds({}), Rect{});
    EXPECT_EQ(Bounds({{-5, 5, 0}, {0, 0, -20}}), (Rect{0, 0, 1000, 1000})); // behind the eye: anywhere
    // The centre moves to (350, 450) and a quarter of the width is 125, so x runs from 225 to 475
    // before the margin.
    EXPECT_EQ(Bounds({{-5, 5, 0}, {5, -5, 0}}, Viewport{100, 200, 500, 500, 0.0f, 1.0f}), (Rect{224, 324, 476, 576}));
}

TEST(ScreenBoundsTest, BandsCoverTheOuterRectangleLessTheInnerOnce)
{
    const Rect outer{10, 20, 50, 60};
    // The inner rectangles are an empty one, a hole in the middle, the top half, the whole and the
    // right half.
    for (const Rect& inner :
         {Rect{}, Rect{20, 30, 40, 50}, Rect{10, 20, 50, 40}, Rect{10, 20, 50, 60}, Rect{30, 20, 50, 60}}) {
        // Counting visits per pixel shows gaps as 0 and overlapping bands as 2.
        std::vector<int> covered(100 * 100, 0);
        ForEachBandOutside(outer, inner, [&](const Rect& band) {
            for (int y = band.top; y < band.bottom; ++y)
                for (int x = band.left; x < band.right; ++x)
                    ++covered[y * 100 + x];
        });
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inOuter = x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
                const bool inInner = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
                ASSERT_EQ(covered[y * 100 + x], inOuter && !inInner ? 1 : 0) << x << "," << y;
            }
    }
    // An empty rectangle adds nothing; otherwise its corner at (0, 0) would stretch the result.
    EXPECT_EQ(Union(Rect{}, Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(Union(Rect{0, 0, 2, 2}, Rect{5, 1, 6, 8}), (Rect{0, 0, 6, 8}));
}
