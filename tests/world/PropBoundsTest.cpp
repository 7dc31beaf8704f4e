// Hot-spot rectangles come from the screen extent of a prop's box: what the camera shows of it.
#include <gtest/gtest.h>

#include "rooms/CameraProjection.h"
#include "rooms/PropBounds.h"

namespace {

using platform::Vec3;

Bounds Box(const Vec3& lo, const Vec3& hi)
{
    Bounds box;
    box.Add(lo);
    box.Add(hi);
    return box;
}

// Looks down the +z axis from 200 above the floor.
const CameraProjection kView({0, 200, 0}, {0, 200, 1000}, {0, 1, 0});

TEST(ScreenExtent, ABoxInFrontSpansItsProjectedCorners)
{
    const Bounds box = Box({-50, 150, 900}, {50, 250, 1100});
    float extent[4];
    ASSERT_TRUE(ScreenExtent(box, kView, extent));
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec3& corner : box.Corners()) {
        const Vec3 s = kView.ToScreen(corner);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    EXPECT_FLOAT_EQ(extent[0], x0);
    EXPECT_FLOAT_EQ(extent[1], y0);
    EXPECT_FLOAT_EQ(extent[2], x1);
    EXPECT_FLOAT_EQ(extent[3], y1);
    EXPECT_NEAR((extent[0] + extent[2]) / 2, 512.0f, 0.5f) << "centred in view";
}

TEST(ScreenExtent, ABoxReachingBehindTheEyeCoversOnlyWhatIsShown)
{
    // A rail up and to the right that runs from behind the eye far into the view: it leaves the
    // screen through the right edge, above the middle, and never comes near the left or bottom.
    const Bounds rail = Box({100, 260, -300}, {110, 270, 3000});
    float extent[4];
    ASSERT_TRUE(ScreenExtent(rail, kView, extent));
    const Vec3 far = kView.ToScreen({100, 270, 3000});
    EXPECT_NEAR(extent[0], far.x, 1.0f);
    EXPECT_NEAR(extent[3], kView.ToScreen({100, 260, 3000}).y, 1.0f);
    EXPECT_GT(extent[1], 0.0f);
    EXPECT_FLOAT_EQ(extent[2], 1024.0f);
    EXPECT_GT(extent[0], 512.0f);
    EXPECT_LT(extent[3], 384.0f);
}

TEST(ScreenExtent, ABoxBehindTheEyeOrBesideTheViewIsNotShown)
{
    float extent[4];
    EXPECT_FALSE(ScreenExtent(Box({-50, 150, -400}, {50, 250, -200}), kView, extent)) << "behind";
    EXPECT_FALSE(ScreenExtent(Box({2000, 150, 900}, {2100, 250, 1100}), kView, extent)) << "far to the right";
    EXPECT_FALSE(ScreenExtent(Box({-50, 150, 0.5f}, {50, 250, 0.8f}), kView, extent)) << "nearer than the near plane";
}

} // namespace
