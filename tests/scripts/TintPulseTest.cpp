// The execution zone's red: a slow, light swell that no eye should take for a flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scripts/TintPulse.h"

namespace {

TEST(TintPulseTest, SwellsOnceAPeriodFromFaintestToStrongestAndBack)
{
    const struct {
        platform::Milliseconds at;
        int alpha;
    } cases[] = {
        {0, tint::kFaintest},
        {tint::kPulsePeriod / 4, tint::kSteady},
        {tint::kPulsePeriod / 2, tint::kStrongest},
        {tint::kPulsePeriod * 3 / 4, tint::kSteady},
        {tint::kPulsePeriod, tint::kFaintest},
        {5 * tint::kPulsePeriod + tint::kPulsePeriod / 2, tint::kStrongest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tint::PulseAlpha(c.at), c.alpha) << c.at << " ms";
}

// Well inside the usual guidance for light that changes: at most three flashes a second is
// the limit; this is one slow rise and fall over seconds, within a small share of full red.
TEST(TintPulseTest, ChangesSlowlyWithinASmallRange)
{
    EXPECT_GE(tint::kPulsePeriod, 2000u);
    EXPECT_LE(tint::kStrongest - tint::kFaintest, 64) << "a quarter of the alpha range at most";
    EXPECT_LE(tint::kStrongest, 96) << "the picture stays readable under the red";
    int turns = 0, last = tint::PulseAlpha(0), direction = 0;
    for (platform::Milliseconds ms = 1; ms <= 4 * tint::kPulsePeriod; ++ms) {
        const int alpha = tint::PulseAlpha(ms);
        ASSERT_GE(alpha, tint::kFaintest) << ms;
        ASSERT_LE(alpha, tint::kStrongest) << ms;
        // A frame at 60 per second sees a step of a single unit at most.
        ASSERT_LE(std::abs(tint::PulseAlpha(ms + 16) - alpha), 1) << ms;
        const int now = alpha > last ? 1 : alpha < last ? -1 : 0;
        if (now != 0 && direction != 0 && now != direction) ++turns;
        if (now != 0) direction = now;
        last = alpha;
    }
    // A rise and a fall each period: two turns a period, less than one a second.
    EXPECT_EQ(turns, 7);
}

} // namespace
