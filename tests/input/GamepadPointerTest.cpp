/*
 * Feeds made-up stick positions and timestamps to the pointer and adds up the whole-pixel motion
 * it returns. Each read depends on the ones before it, through the time passed, the length of the
 * lean and leftover fractions of a pixel. Tests therefore begin with a centred read at time 0 and
 * keep their timestamps rising.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/GamepadPointer.h"

namespace {

platform::GamepadState Leaning(float x, float y)
{
    platform::GamepadState state;
    state.connected = true;
    state.leftX = x;
    state.leftY = y;
    return state;
}

// Reads every 10 ms from `from` for `ms`; the distance moved along x.
int MovedX(GamepadPointer& pointer, const platform::GamepadState& state, platform::Milliseconds from,
           platform::Milliseconds ms)
{
    // Timestamps run from from + 10 up to from + ms, so back-to-back calls join without a gap or a
    // repeated time.
    int moved = 0;
    for (platform::Milliseconds t = from; t < from + ms; t += 10)
        moved += pointer.Move(state, t + 10).dx;
    return moved;
}

TEST(GamepadPointerTest, NothingMovesInsideTheDeadZoneOrWithoutAController)
{
    GamepadPointer pointer;
    pointer.Move(Leaning(0, 0), 0);
    // This lean has a length of about 0.18, which still counts as resting.
    EXPECT_EQ(MovedX(pointer, Leaning(0.15f, 0.1f), 0, 1000), 0);
    platform::GamepadState unplugged = Leaning(1, 0);
    unplugged.connected = false;
    EXPECT_EQ(MovedX(pointer, unplugged, 1000, 1000), 0);
}

TEST(GamepadPointerTest, ALongLeanSpeedsUpToItsTopSpeed)
{
    GamepadPointer pointer;
    pointer.Move(Leaning(0, 0), 0);
    const int first = MovedX(pointer, Leaning(1, 0), 0, 100);
    // Spends a full ramp time after the first 100 ms, so the next stretch runs at top speed.
    MovedX(pointer, Leaning(1, 0), 100, GamepadPointer::kRampMs);
    const int later = MovedX(pointer, Leaning(1, 0), 100 + GamepadPointer::kRampMs, 100);
    // Speeds are in pixels per second, so 100 ms covers a tenth of them.
    EXPECT_GE(first, GamepadPointer::kStartSpeed / 10);
    EXPECT_LT(first, later / 2);
    EXPECT_NEAR(later, GamepadPointer::kTopSpeed / 10, 2);
    // Letting go starts the ramp again.
    pointer.Move(Leaning(0, 0), 2000);
    EXPECT_NEAR(MovedX(pointer, Leaning(1, 0), 2000, 100), first, 2);
}

TEST(GamepadPointerTest, ASmallLeanMovesSlowlyButSurelyAndDiagonalsKeepTheirSpeed)
{
    GamepadPointer pointer;
    pointer.Move(Leaning(0, 0), 0);
    // Fewer than 5 pixels over 30 reads is well under one pixel per read, so rounding each read
    // separately could lose all motion.
    const int slow = MovedX(pointer, Leaning(0.3f, 0), 0, 300);
    EXPECT_GT(slow, 0) << "fractions of a pixel add up";
    EXPECT_LT(slow, 5);

    GamepadPointer diagonal;
    diagonal.Move(Leaning(0, 0), 0);
    int dx = 0, dy = 0;
    for (platform::Milliseconds t = 10; t <= 100; t += 10) {
        // Both axes at 0.7071 make a lean of length 1, so the distance should match a straight
        // full lean.
        const GamepadPointer::Motion m = diagonal.Move(Leaning(0.7071f, -0.7071f), t);
        dx += m.dx;
        dy += m.dy;
    }
    GamepadPointer straight;
    straight.Move(Leaning(0, 0), 0);
    EXPECT_NEAR(std::hypot(dx, dy), MovedX(straight, Leaning(1, 0), 0, 100), 2.0);
    EXPECT_LT(dy, 0) << "up is up";
}

TEST(GamepadPointerTest, ALongFrameMovesNoFurtherThanAShortOne)
{
    GamepadPointer pointer;
    pointer.Move(Leaning(0, 0), 0);
    pointer.Move(Leaning(1, 0), 10);
    // The gap is 5000 ms, but the step is capped at kLongestStepMs. The extra 1 allows for a
    // carried fraction.
    const int afterPause = pointer.Move(Leaning(1, 0), 5010).dx;
    EXPECT_LE(afterPause, static_cast<int>(GamepadPointer::kTopSpeed * GamepadPointer::kLongestStepMs / 1000) + 1);
}

} // namespace
