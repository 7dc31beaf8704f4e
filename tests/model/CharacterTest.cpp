/*
 * Drives a character that has no model through walks, turns, paths and clip changes, and checks
 * its position, rotation and clip start times. Time moves only when a test advances the manual
 * clock, and a walk catches up with it only in Render, so the order is command, advance, render,
 * check. In the top view pixel (512, 384) is the world's origin and one pixel is one unit, with +x
 * to the right and +z up the screen; pixel (612, 284) is thus (100, 0, 100). The clips serve for
 * their identity, looping flag and start time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Character.h"
#include "model/ExpectNear.h"
#include "model/RecordingDevice.h"
#include "platform/Clock.h"

namespace {

using platform::Matrix;
using platform::Vec3;

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetClockSource(&clock_);
        device_.UseTopView();
    }
    void TearDown() override { platform::SetClockSource(nullptr); }
    void WalkAHundredUnits();

    // Starting away from zero lets a clip's start time of 10000 be told from one that was never
    // set.
    platform::ManualClock clock_{10000};
    RecordingDevice device_;
    // Declared after the device whose address it takes, so it is built later and destroyed
    // earlier.
    Character character_{&device_, nullptr};
};

// A walk of 100 units at 40 units a second, checked half way, a millisecond before its end and at it.
void CharacterTest::WalkAHundredUnits()
{
    // No clip has been added under index 1 here; the walk must go ahead without one.
    character_.WalkStraight(1, 612.0f, 384.0f);
    EXPECT_TRUE(character_.IsWalking());
    EXPECT_EQ(character_.WalkDuration(), 2500u);
    ExpectNear(character_.WalkTarget(), {100, 0, 0});

    clock_.Advance(1250);
    character_.Render();
    ExpectNear(character_.Position(), {50, 0, 0});
    EXPECT_TRUE(character_.IsWalking());

    // 1250 + 1249 = 2499 ms, one short of the duration, so an end that came early by rounding
    // would show here.
    clock_.Advance(1249);
    character_.Render();
    EXPECT_TRUE(character_.IsWalking());
    clock_.Advance(1);
    character_.Render();
    EXPECT_FALSE(character_.IsWalking());
    ExpectNear(character_.Position(), {100, 0, 0});
    // Vectors are rows, so the rotation on the left applies first and the translation second;
    // swapped, the position would be turned about the origin.
    EXPECT_EQ(character_.World(), character_.Rotation() * platform::MatrixTranslation(100, 0, 0));
}

TEST_F(CharacterTest, WalksAHundredUnitsInTwoAndAHalfSeconds)
{
    WalkAHundredUnits();
}

// The millisecond clock wraps every 49.7 days; a walk begun just before takes its time after.
TEST_F(CharacterTest, AWalkAcrossTheClocksWrapTakesItsTime)
{
    // The clock starts at 4294966296 and reads 250 at the half-way check. Unsigned subtraction
    // still gives 250 - 4294966296 = 1250 ms elapsed, while comparing against a precomputed end
    // time would fail across the wrap.
    clock_.Set(0u - 1000u);
    WalkAHundredUnits();
}

TEST_F(CharacterTest, AWalkOnlyAdvancesWhenTheCharacterIsDrawn)
{
    character_.WalkStraight(1, 612.0f, 384.0f);
    clock_.Advance(1000);
    ExpectNear(character_.Position(), {0, 0, 0});
    // One second at 40 units a second, applied in a single step by this call.
    character_.Render();
    ExpectNear(character_.Position(), {40, 0, 0});
}

TEST_F(CharacterTest, AWalkOfNoLengthEndsOnTheNextDrawnFrame)
{
    // He already stands at this pixel's ground point, so distance and duration are 0. The walk
    // still begins, and it takes a Render to end it.
    character_.WalkStraight(1, 512.0f, 384.0f);
    EXPECT_EQ(character_.WalkDuration(), 0u);
    EXPECT_TRUE(character_.IsWalking());
    character_.Render();
    EXPECT_FALSE(character_.IsWalking());
}

TEST_F(CharacterTest, FacesAheadRightAndLeft)
{
    // A rotation by an angle a about y turns the forward axis (0, 0, -1) into (-sin a, 0, -cos a).
    // For a = pi / 2 that is (-1, 0, 0), which is left.
    struct {
        const char* name;
        Vec3 target;
        float angle;
    } const cases[] = {
        {"ahead, along -z", {0, 0, -10}, 2.0f * platform::kPi},
        {"right, +x", {10, 0, 0}, 2.0f * platform::kPi - platform::kPi / 2},
        {"left, -x", {-10, 0, 0}, platform::kPi / 2},
        {"behind, +z", {0, 0, 10}, platform::kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The character is at the origin, so the target point is also the direction to it, and the
        // check below can simply normalize it. The rotation changes at once, without a Render.
        character_.FaceTowards(c.target.x, c.target.y, c.target.z);
        Matrix expected = platform::MatrixRotationY(c.angle);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(character_.Rotation().m[r][col], expected.m[r][col], 1e-5f);
        // The model's forward axis (-z) now points at the target.
        ExpectNear(platform::TransformNormal({0, 0, -1}, character_.Rotation()), platform::Normalize(c.target), 1e-5f);
    }
}

TEST_F(CharacterTest, APlacedCharacterIsFoundAtItsPixel)
{
    // Replaces the fixture's top view, under which pixels and ground units match one to one and
    // the round trip would prove little.
    device_.UseGameView();
    for (Point2 pixel : {Point2{300, 500}, Point2{512, 384}, Point2{1000, 700}, Point2{20, 760}}) {
        SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
        Vec3 ground;
        character_.ScreenToGround(&ground, pixel.x, pixel.y);
        EXPECT_NEAR(ground.y, 0.0f, 1e-3f);
        // The round trip goes from pixel to ground point, to a character placed there, and back to
        // a pixel. Whole-pixel results are why a difference of up to 1 is allowed.
        character_.SetPosition(ground.x, ground.y, ground.z);
        Point2 screen;
        character_.GetScreenPosition(&screen);
        EXPECT_NEAR(screen.x, pixel.x, 1.0f);
        EXPECT_NEAR(screen.y, pixel.y, 1.0f);
        EXPECT_EQ(screen.x, std::floor(screen.x)) << "whole pixels";
    }
}

TEST_F(CharacterTest, APixelWhoseLineMissesTheFloorLeavesThePointAlone)
{
    // Looking along the floor from its own height: the horizon row's lines never meet y = 0.
    device_.SetTransform(platform::TransformKind::View, platform::MatrixLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0}));
    device_.SetTransform(platform::TransformKind::Projection,
                         platform::MatrixPerspectiveFovLH(platform::kPi / 4, 1.0f, 1.0f, 9000.0f));
    // Recognisable values, so that any write to the point would show. The call reports true even
    // though it finds no ground point.
    Vec3 point{7, 8, 9};
    EXPECT_TRUE(character_.ScreenToGround(&point, 512.0f, 384.0f));
    ExpectNear(point, {7, 8, 9});
}

TEST_F(CharacterTest, ATwoSegmentPathPlacesTurnsAndRestartsTheClipAtTheSecondSegment)
{
    AnimationClip* walk = character_.Animations().AddClip(nullptr, 1, "");
    auto path = std::make_unique<WalkPath>();
    path->Append({512, 384}, {612, 384}, 1);                       // (0, 0, 0) to (100, 0, 0)
    // The second segment starts 100 units away from the end of the first, so the test can tell
    // being placed at its start from merely walking on.
    PathSegment* second = path->Append({612, 284}, {612, 184}, 1); // (100, 0, 100) to (100, 0, 200)
    character_.FollowPath(std::move(path));
    EXPECT_EQ(character_.CurrentClip(), walk);
    EXPECT_EQ(walk->StartTime(), 10000u);
    EXPECT_TRUE(walk->Looping());

    // Exactly the first segment's duration. This one Render ends it, moves him to the second
    // start, turns him and restarts the clip at 12500.
    clock_.Advance(2500);
    character_.Render();
    EXPECT_TRUE(character_.IsWalking()) << "the next segment starts in the same frame";
    ASSERT_NE(character_.Path(), nullptr);
    EXPECT_EQ(character_.Path()->Current(), second);
    ExpectNear(character_.Position(), {100, 0, 100});
    ExpectNear(character_.WalkTarget(), {100, 0, 200});
    ExpectNear(platform::TransformNormal({0, 0, -1}, character_.Rotation()), {0, 0, 1});
    EXPECT_EQ(walk->StartTime(), 12500u);

    clock_.Advance(2500);
    character_.Render();
    EXPECT_FALSE(character_.IsWalking());
    EXPECT_EQ(character_.Path(), nullptr) << "the path is done with";
    EXPECT_EQ(character_.CurrentClip(), nullptr);
    ExpectNear(character_.Position(), {100, 0, 200});
}

TEST_F(CharacterTest, StopEndsTheWalkButKeepsThePath)
{
    character_.Animations().AddClip(nullptr, 1, "");
    auto path = std::make_unique<WalkPath>();
    path->Append({512, 384}, {612, 384}, 1);
    path->Append({612, 384}, {612, 284}, 1);
    // Kept for comparison only, as ownership moves to the character in the next line.
    WalkPath* given = path.get();
    character_.FollowPath(std::move(path));
    clock_.Advance(500);
    character_.Render();
    character_.Stop();
    EXPECT_FALSE(character_.IsWalking());
    EXPECT_EQ(character_.Path(), given);
    EXPECT_EQ(character_.CurrentClip(), nullptr);
    ExpectNear(character_.WalkTarget(), character_.Position());

    Vec3 stoppedAt = character_.Position();
    // After 500 ms of walking, 4500 ms of the path's 5000 were left. A walk that had secretly gone
    // on would have finished by now.
    clock_.Advance(5000);
    character_.Render();
    ExpectNear(character_.Position(), stoppedAt);
    EXPECT_EQ(character_.Path(), given) << "the rest of the path waits for a new one";
}

TEST_F(CharacterTest, FollowPathWithoutSegmentsOrPath)
{
    character_.FollowPath(nullptr);
    EXPECT_EQ(character_.Path(), nullptr);
    // A path without segments has nothing to walk, so it is not kept, and Path() reads null just
    // as after a null path.
    character_.FollowPath(std::make_unique<WalkPath>());
    EXPECT_EQ(character_.Path(), nullptr);
    EXPECT_FALSE(character_.IsWalking());
}

TEST_F(CharacterTest, SetAnimationPlaysTheFirstClipOfTheIndexLooping)
{
    AnimationClip* talk = character_.Animations().AddClip(nullptr, 2, "");
    // A second clip under the same index, which must not take the place of the one added first.
    character_.Animations().AddClip(nullptr, 2, "");
    character_.SetAnimation(2);
    EXPECT_EQ(character_.CurrentClip(), talk);
    EXPECT_TRUE(talk->Looping());
    // An index without a clip clears the current clip instead of leaving the old one playing.
    character_.SetAnimation(9);
    EXPECT_EQ(character_.CurrentClip(), nullptr);
}

TEST_F(CharacterTest, StandingStillPlaysTheIdleClipFromItsStartEachTimeHeComesToRest)
{
    character_.Animations().AddClip(nullptr, 1, "");
    AnimationClip* idle = character_.Animations().AddClip(nullptr, 9, "");
    character_.SetIdleAnimation(9);
    character_.Render();
    EXPECT_EQ(idle->StartTime(), 10000u);
    EXPECT_TRUE(idle->Looping());
    EXPECT_EQ(character_.CurrentClip(), nullptr) << "the idle is no animation of his own";
    clock_.Advance(300);
    character_.Render();
    EXPECT_EQ(idle->StartTime(), 10000u) << "it runs on, not restarted every frame";

    character_.WalkStraight(1, 612.0f, 384.0f); // 2500 ms
    clock_.Advance(1000);
    character_.Render();
    EXPECT_EQ(idle->StartTime(), 10000u) << "not while he walks";
    // The walk began at 10300, so its 2500 ms end at 12800, and the Render that ends it also
    // starts the idle clip.
    clock_.Advance(1500);
    character_.Render();
    EXPECT_FALSE(character_.IsWalking());
    EXPECT_EQ(idle->StartTime(), 12800u) << "from its start when the walk ends";

    character_.SetAnimation(1);
    clock_.Advance(100);
    character_.Render();
    character_.Stop();
    // Stop was called at 12900, but the idle clip starts at 13000: its start is the time of the
    // first Render at rest, not that of the stop.
    clock_.Advance(100);
    character_.Render();
    EXPECT_EQ(idle->StartTime(), 13000u) << "and again after a stop";
}

} // namespace
