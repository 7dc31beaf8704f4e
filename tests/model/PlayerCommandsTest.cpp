/*
 * Feeds short command lists to a SequencePlayer and checks what they do to the player character of
 * the test services. Each test hands its commands to Play(), then reads the character's position,
 * rotation, walk state or clip. The device's top view turns the pixels in the commands into easily
 * worked floor points.
 */
#include <gtest/gtest.h>

#include "model/Character.h"
#include "model/RecordingDevice.h"
#include "platform/Clock.h"
#include "sequence/CommandList.h"
#include "sequence/SequencePlayer.h"
#include "support/TestServices.h"

namespace {

// The sequence commands that move the player, run on a real character seen from above
// (pixel (512 + x, 384 - z) shows the floor point (x, 0, z)).
class PlayerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source is global but the clock is a fixture member, so TearDown resets it before the
        // clock is destroyed.
        platform::SetClockSource(&clock_);
        device_.UseTopView();
    }
    void TearDown() override { platform::SetClockSource(nullptr); }

    void Play(std::vector<SequenceCommand> commands)
    {
        CommandList list;
        for (const SequenceCommand& command : commands)
            list.Append(&command);
        sequence_.Play(&list);
    }

    // Declaration order matters: services_ takes the address of device_, and character_ and
    // sequence_ are built from services_.
    platform::ManualClock clock_{1000};
    RecordingDevice device_;
    testhost::TestServices services_{&device_};
    Character& character_ = services_.player;
    SequencePlayer sequence_{services_.services};
};

TEST_F(PlayerCommandsTest, PlacePlayerAndFacePointWorkOnTheFloorUnderThePixel)
{
    // Pixel (562, 334) is floor point (50, 0, 50) and (462, 334) is (-50, 0, 50), so the player
    // must end up looking along -x.
    Play({{.type = CommandType::PlacePlayer, .p1 = 562, .p2 = 334},
          {.type = CommandType::FacePoint, .p2 = 462, .p3 = 334}});
    EXPECT_NEAR(character_.Position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(character_.Position().z, 50.0f, 1e-3f);
    EXPECT_EQ(character_.Position().y, 0.0f);
    platform::Vec3 facing = platform::TransformNormal({0, 0, -1}, character_.Rotation());
    EXPECT_NEAR(facing.x, -1.0f, 1e-3f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-3f);
}

TEST_F(PlayerCommandsTest, PlayAnimationStopsThePlayerAndPlaysTheClip)
{
    AnimationClip* talk = character_.Animations().AddClip(nullptr, 2, "");
    character_.WalkStraight(1, 612.0f, 384.0f);
    // Without this check the later EXPECT_FALSE would also pass if the walk had never begun.
    ASSERT_TRUE(character_.IsWalking());
    Play({{.type = CommandType::PlayAnimation, .p1 = 2}});
    EXPECT_FALSE(character_.IsWalking());
    EXPECT_EQ(character_.CurrentClip(), talk);

    Play({{.type = CommandType::StopPlayer}});
    EXPECT_EQ(character_.CurrentClip(), nullptr);
}

} // namespace
