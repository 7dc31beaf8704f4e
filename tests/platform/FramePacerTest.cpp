#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/FramePacer.h"

using platform::FramePacer;
using namespace std::chrono_literals;

namespace {

// Presents at the given spacing from a fixed start; returns the waits the pacer asked for.
std::vector<FramePacer::Clock::duration> PresentEvery(FramePacer& pacer, FramePacer::Clock::time_point* now,
                                                      FramePacer::Clock::duration frameCost, int presents)
{
    std::vector<FramePacer::Clock::duration> waits;
    for (int i = 0; i < presents; ++i) {
        *now += frameCost;
        const FramePacer::Clock::duration wait = pacer.AfterPresent(*now);
        waits.push_back(wait);
        *now += wait;
    }
    return waits;
}

FramePacer::Clock::time_point Start()
{
    return FramePacer::Clock::time_point{} + 1000s;
}

} // namespace

TEST(FramePacer, DecidesFromTheMedianOfTheFirstPresents)
{
    struct Case {
        const char* what;
        std::vector<std::chrono::microseconds> intervals; // after the first present
        bool pacing;
    };
    const Case cases[] = {
        {"swaps return at once", {30ms, 1ms, 1ms, 2ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms}, true},
        {"swaps wait for the display", {30ms, 16ms, 17ms, 16ms, 17ms, 16ms, 17ms, 16ms, 17ms, 16ms}, false},
        // A filling buffer queue lets a few swaps through early; one slow load decides nothing.
        {"a few early swaps", {1ms, 1ms, 2ms, 16ms, 17ms, 16ms, 17ms, 16ms, 17ms, 16ms}, false},
        {"one slow frame among fast ones", {1ms, 1ms, 200ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms}, true},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60.0);
        FramePacer::Clock::time_point now = Start();
        EXPECT_EQ(pacer.AfterPresent(now), FramePacer::Clock::duration::zero()) << c.what;
        for (std::chrono::microseconds interval : c.intervals) {
            now += interval;
            EXPECT_EQ(pacer.AfterPresent(now), FramePacer::Clock::duration::zero()) << c.what;
        }
        EXPECT_TRUE(pacer.Decided()) << c.what;
        EXPECT_EQ(pacer.Pacing(), c.pacing) << c.what;
    }
}

TEST(FramePacer, UnpacedSwapsRunAtTheRefreshRateWithoutDrift)
{
    FramePacer pacer(50.0); // 20 ms a frame
    FramePacer::Clock::time_point now = Start();
    PresentEvery(pacer, &now, 1ms, FramePacer::kProbePresents + 1);
    ASSERT_TRUE(pacer.Pacing());
    const FramePacer::Clock::time_point begin = now;
    const int frames = 100;
    for (FramePacer::Clock::duration wait : PresentEvery(pacer, &now, 3ms, frames))
        EXPECT_GT(wait, 0ms);
    // Each frame ends on its own 20 ms step: a hundred frames take two seconds, not more.
    EXPECT_EQ(now - begin, std::chrono::duration_cast<FramePacer::Clock::duration>(20ms * frames));
}

TEST(FramePacer, LateFramesAreNotDelayedAndDoNotRushTheNext)
{
    FramePacer pacer(0.0); // unknown: 60 Hz
    EXPECT_EQ(pacer.Period(), std::chrono::round<FramePacer::Clock::duration>(1.0s / 60.0));
    FramePacer::Clock::time_point now = Start();
    PresentEvery(pacer, &now, 1ms, FramePacer::kProbePresents + 1);
    ASSERT_TRUE(pacer.Pacing());
    EXPECT_EQ(PresentEvery(pacer, &now, 40ms, 1)[0], 0ms);
    // The frame after a late one still gets a whole period, not a catch-up burst.
    const FramePacer::Clock::duration wait = PresentEvery(pacer, &now, 2ms, 1)[0];
    EXPECT_GT(wait, 14ms);
    EXPECT_LT(wait, 15ms);
}

TEST(FramePacer, NeverWaitsWhenTheSwapWaits)
{
    FramePacer pacer(60.0);
    FramePacer::Clock::time_point now = Start();
    for (FramePacer::Clock::duration wait : PresentEvery(pacer, &now, 16700us, 40))
        EXPECT_EQ(wait, 0ms);
    EXPECT_FALSE(pacer.Pacing());
}

TEST(FramePacer, StartsPacingWhenSwapsStopWaitingAfterASlowStart)
{
    FramePacer pacer(60.0);
    FramePacer::Clock::time_point now = Start();
    // Start-up frames slower than the display (loading the first room), then an idle menu
    // whose swaps return at once.
    PresentEvery(pacer, &now, 25ms, 3 * FramePacer::kProbePresents);
    ASSERT_TRUE(pacer.Decided());
    EXPECT_FALSE(pacer.Pacing());
    PresentEvery(pacer, &now, 2ms, FramePacer::kProbePresents + 1);
    EXPECT_TRUE(pacer.Pacing());
    EXPECT_GT(PresentEvery(pacer, &now, 2ms, 1)[0], 10ms);
}

// A still screen repeats its frame and the device leaves the swap out: those frames must not
// look like swaps that never wait, or pacing would start on a display that does wait.
TEST(FramePacer, UnshownFramesAreHeldToThePeriodAndDecideNothing)
{
    FramePacer pacer(50.0); // 20 ms a frame
    FramePacer::Clock::time_point now = Start();
    PresentEvery(pacer, &now, 20ms, 1);
    for (int i = 0; i < 3 * FramePacer::kProbePresents; ++i) {
        now += 1ms;
        const FramePacer::Clock::duration wait = pacer.AfterFrameWithoutSwap(now);
        EXPECT_EQ(wait, 19ms);
        now += wait;
    }
    EXPECT_FALSE(pacer.Decided());
    for (FramePacer::Clock::duration wait : PresentEvery(pacer, &now, 20ms, FramePacer::kProbePresents + 1))
        EXPECT_EQ(wait, 0ms);
    EXPECT_TRUE(pacer.Decided());
    EXPECT_FALSE(pacer.Pacing());
}
