#pragma once

#include <gtest/gtest.h>

#include "platform/Math.h"

// Each component on its own, so a failure names the axis that is off.
inline void ExpectNear(const platform::Vec3& actual, const platform::Vec3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
