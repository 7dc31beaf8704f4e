/*
 * Drives the shell one turn at a time on a headless platform. A Step() with an event waiting
 * handles that event and draws nothing; otherwise it updates the game and presents a frame. When
 * the game ends, through the Escape character, a quit event or its own request, Step() returns
 * false and GetGame() becomes null. The tests move the clock by hand and compare present counts
 * taken before and after, so they can tell exactly which turns drew.
 */
#include "app/Shell.h"

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameFixture.h"
#include "input/Cursor.h"
#include "input/SoundPlayer.h"

namespace {

class ShellTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    // Declared after the platform whose address it holds, so it is destroyed first.
    Shell shell_{&platform_};

    void SetUp() override
    {
        // The game files must be in place before Start() creates the game.
        gametest::WriteGameData();
        shell_.Start();
        // The tests use GetGame() without checking it, so a failed start has to stop them here.
        ASSERT_NE(shell_.GetGame(), nullptr);
    }
    // Lets the opening fade finish so that the player has control.
    void PassOpening()
    {
        // The opening fade lasts two seconds, so 2100 ms takes it past its end and a single step
        // completes it. The visible cursor is the sign that the player has control.
        platform_.AdvanceClock(2100);
        ASSERT_TRUE(shell_.Step());
        ASSERT_TRUE(shell_.GetGame()->GetCursor()->IsShown());
    }
};

TEST_F(ShellTest, StartSetsTheFixedStates)
{
    using platform::TransformKind;
    EXPECT_EQ(device_.GetTransform(TransformKind::World), platform::Matrix::Identity());
    EXPECT_EQ(device_.GetTransform(TransformKind::View),
              platform::MatrixLookAtLH({0, 300, -400}, {0, 0, 0}, {0, 1, 0}));
    const platform::Matrix projection = device_.GetTransform(TransformKind::Projection);
    EXPECT_EQ(projection, platform::MatrixPerspectiveFovLH(platform::kPi / 4, 1.0f, 1.0f, 9000.0f));
    // An aspect of 1.0 makes the two scales equal; with 4:3 the horizontal one would be three
    // quarters of the vertical.
    EXPECT_FLOAT_EQ(projection.m[0][0], projection.m[1][1]) << "aspect 1.0 on a 4:3 buffer";
    EXPECT_EQ(device_.GetRenderState(platform::RenderState::Lighting), 0u);
    EXPECT_EQ(device_.GetRenderState(platform::RenderState::MultisampleAntialias), 1u);
}

TEST_F(ShellTest, AnIdleTurnUpdatesAndPresentsOneClearedFrame)
{
    const std::uint32_t presents = device_.PresentCount();
    EXPECT_TRUE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents + 1);
    // The colour is in ARGB order: opaque, with only blue set.
    EXPECT_EQ(device_.LastClearColour(), 0xFF0000FFu);
    EXPECT_FALSE(device_.InScene());
}

TEST_F(ShellTest, WaitingEventsPauseTheFrames)
{
    const std::uint32_t presents = device_.PresentCount();
    // Three keys are queued and each Step() takes one of them, so the first three turns present
    // nothing and the fourth draws.
    for (int i = 0; i < 3; ++i)
        platform_.PressKey('A' + i);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents);
    EXPECT_TRUE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents + 1);
}

TEST_F(ShellTest, EscapeReachesTheGameAsAKeyThenQuitsWithCodeZero)
{
    // Escape arrives as two events, a key-down and then character 27. The first step hands the key
    // to the game and the second one quits.
    platform_.PressKey(platform::kKeyEscape);
    platform_.TypeChar(27);
    EXPECT_TRUE(shell_.Step());
    EXPECT_NE(shell_.GetGame(), nullptr) << "the key-down alone does not quit";
    EXPECT_FALSE(shell_.Step());
    EXPECT_EQ(shell_.GetGame(), nullptr);
    EXPECT_FALSE(shell_.IsRunning());
    // Calling Run() after the end returns at once with the exit code.
    EXPECT_EQ(shell_.Run(), 0);
}

TEST_F(ShellTest, OtherCharactersDoNotQuit)
{
    platform_.TypeChar('q');
    EXPECT_TRUE(shell_.Step());
    EXPECT_TRUE(shell_.IsRunning());
}

TEST_F(ShellTest, ClosingTheWindowQuits)
{
    // Two reasons to quit are queued together. Run() must still return 0, and the explicit
    // Shutdown() afterwards must find nothing left to do.
    platform_.PushEvent({platform::EventType::Quit, 0});
    platform_.TypeChar(27);
    EXPECT_EQ(shell_.Run(), 0);
    EXPECT_EQ(shell_.GetGame(), nullptr);
    shell_.Shutdown();
}

TEST_F(ShellTest, AQuitRequestEndsTheNextFrameUnpresentedAndNothingRunsAfter)
{
    PassOpening();
    shell_.GetGame()->RequestQuit();
    const std::uint32_t presents = device_.PresentCount();
    // The turn that notices the request still closes its scene but skips the present. A further
    // step returns false without drawing.
    EXPECT_FALSE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents);
    EXPECT_FALSE(device_.InScene());
    EXPECT_EQ(shell_.GetGame(), nullptr);
    EXPECT_FALSE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents);
}

TEST_F(ShellTest, AFailedSceneStillUpdatesButPresentsNothing)
{
    PassOpening();
    // Only drawing is blocked: the mouse still moves the cursor during the failed turn, and
    // presenting resumes as soon as a scene can begin again.
    device_.SetBeginSceneFails(true);
    const std::uint32_t presents = device_.PresentCount();
    platform_.MoveMouse(30, 40);
    EXPECT_TRUE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents);
    EXPECT_EQ(shell_.GetGame()->GetCursor()->GetX(), 30);
    device_.SetBeginSceneFails(false);
    EXPECT_TRUE(shell_.Step());
    EXPECT_EQ(device_.PresentCount(), presents + 1);
}

TEST_F(ShellTest, SoundEventsReachTheGame)
{
    testfiles::WriteBytes("hum.wav", testfiles::MakeWav(40));
    Sound* sound = shell_.GetGame()->GetSoundPlayer()->AddSound("hum.wav", 2, 0);
    sound->Play();
    // Moves the clock past the end of the short sound, so the step has its end to deliver. The
    // sound stops counting as playing only once the game has heard of it.
    platform_.AdvanceClock(50);
    EXPECT_TRUE(shell_.Step());
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(ShellTest, ShutdownTwiceDoesNothingTheSecondTime)
{
    shell_.Shutdown();
    shell_.Shutdown();
    EXPECT_EQ(shell_.GetGame(), nullptr);
    // With the game gone, the handlers and frame methods are called directly and must return
    // without using it.
    shell_.HandleEvent({platform::EventType::KeyDown, 65});
    shell_.HandleEvent({platform::EventType::SoundEvent, 0});
    shell_.RenderFrame();
    shell_.UpdateFrame();
}

} // namespace
