// A session recorded as a player's game records it (frames of uneven length, a click held for
// a while) plays back as a walkthrough to the same place and story state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/SessionRecorder.h"
#include "app/Shell.h"
#include "gfx/TestFiles.h"
#include "input/Cursor.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "state/GameFlags.h"
#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace {

// What the recorded and the replayed run are compared by. The flags stay in the order the game
// lists them, so equal outcomes need the same order as well as the same values.
struct Outcome {
    std::string room;
    std::uint32_t camera = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> flags;
};

Outcome OutcomeOf(const Game& game)
{
    Outcome outcome;
    // With no room or no current camera the name stays empty and the camera 0; the flags are read
    // all the same.
    if (const Room* room = game.GetRoom(); room && room->Header() && room->CurrentCameraRecord()) {
        outcome.room = room->Header()->file;
        outcome.camera = room->CurrentCameraRecord()->cameraId;
    }
    for (const GameFlag* flag = game.GetFlags()->First(); flag; flag = flag->Next())
        outcome.flags.emplace_back(flag->GetKey(), flag->GetValue());
    return outcome;
}

// The game as the program runs it, on a clock that moves as unevenly as a real one.
class RecordedSession {
public:
    explicit RecordedSession(const std::string& file)
        : recorder_(file)
    {
        // The recorder is handed over before Start, so it is in place from the first frame.
        shell_.Record(&recorder_);
        shell_.Start();
    }

    void Frame()
    {
        static constexpr platform::Milliseconds kSteps[] = {17, 9, 23, 16, 31, 12};
        // The six steps add up to 108 ms, 18 ms a frame on average, and repeat from the seventh
        // frame on.
        platform_.AdvanceClock(kSteps[frames_++ % std::size(kSteps)]);
        const std::uint32_t drawn = platform_.HeadlessDevice().ClearCount();
        // One Step need not draw, so it steps until the device counts another clear. A quit also
        // ends the loop, since nothing would be drawn any more.
        while (shell_.IsRunning() && platform_.HeadlessDevice().ClearCount() == drawn)
            shell_.Step();
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames && shell_.IsRunning(); ++i)
            Frame();
    }
    void RunUntilIdle()
    {
        // Right after a click the game may still look idle, so a few frames pass before the first
        // look.
        Run(4);
        // The limit of 5000 frames is about 90 seconds of the game's clock, so a game that never
        // settles fails instead of hanging.
        for (int i = 0; i < 5000 && !WalkthroughRunner::IsIdle(*Game()); ++i)
            Frame();
        ASSERT_TRUE(WalkthroughRunner::IsIdle(*Game()));
        Run(20);
    }
    // Moves there in a few steps, holds the button for some frames and lets go.
    void Click(std::int32_t x, std::int32_t y)
    {
        const Cursor& cursor = *Game()->GetCursor();
        // Each step covers the distance left divided by the steps left, read anew from the cursor.
        // For 100 pixels that is 33, then 67 / 2 = 33, then 34, so the last step makes up what
        // integer division dropped.
        for (int step = 3; step > 0; --step) {
            platform_.MoveMouse((x - cursor.GetX()) / step, (y - cursor.GetY()) / step);
            Run(2);
        }
        platform_.SetButton(0, true);
        // The button stays down for several frames, where WalkthroughRunner::Click holds it for
        // one.
        Run(5);
        platform_.SetButton(0, false);
        Run(1);
    }
    void Key(int key)
    {
        platform_.PressKey(key);
        Run(1);
    }

    ::Game* Game() const { return shell_.GetGame(); }
    bool Running() const { return shell_.IsRunning(); }
    const std::string& Text() const { return recorder_.Text(); }

private:
    // Must stand before shell_, which is built with its address.
    platform::HeadlessPlatform platform_;
    Shell shell_{&platform_};
    SessionRecorder recorder_;
    int frames_ = 0;
};

// --record onto what is no file (as root, onto /dev/full) leaves it as it is, saying so once; onto
// a link, it records into the file the link names.
TEST(Recording, OnlyARegularFileIsRecordedIntoAndALinkIsFollowed)
{
    testfiles::ScratchDirectory scratch;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::filesystem::create_directory("folder");
    std::vector<std::string> targets = {"pipe", "folder"};
    // Making a device node needs privileges; without them this target is left out and the others
    // are still checked.
    if (mknod("full", S_IFCHR | 0600, makedev(1, 7)) == 0) targets.push_back("full");
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // Taken before saving and compared afterwards, to show that Save did not put a regular
        // file in the target's place.
        const auto kind = std::filesystem::status(target).type();
        SessionRecorder recorder(std::filesystem::absolute(target));
        recorder.Begin(0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(recorder.Save());
        // The second call must fail too but add no message: the counts below allow one line for
        // both calls together.
        EXPECT_FALSE(recorder.Save());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testfiles::CountLinesContaining(said, "not recorded"), 1) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(std::filesystem::status(target).type(), kind);
    }
    // The link points to a file that does not exist yet, so Save has to create it through the
    // link.
    std::filesystem::create_symlink("kept.walk", "session.walk");
    SessionRecorder recorder(std::filesystem::absolute("session.walk"));
    recorder.Begin(0);
    ASSERT_TRUE(recorder.Save());
    EXPECT_TRUE(std::filesystem::is_symlink("session.walk"));
    // symlink_status does not follow links, so kept.walk itself has to be a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("kept.walk")));
}

TEST(Recording, APlayedSessionReplaysToTheSamePlaceAndStoryState)
{
    ScratchWorld world;
    std::string error;
    ASSERT_TRUE(world.Create(ScratchWorld::BuiltWorld(), &error)) << error;
    // Lies in the scratch directory, which outlives the session below, so the file is still there
    // for the replay and goes with the world afterwards.
    const std::string file = (world.Path() / "session.walk").string();

    Outcome recorded;
    std::string text;
    {
        // The block ends the recording game before the replay starts its own.
        RecordedSession session(file);
        // 300 frames are 50 rounds of the six steps, 5400 ms, for the game to reach its menu.
        session.Run(300);
        session.Click(512, 360); // New Game
        session.RunUntilIdle();
        session.Key(platform::kKeyPageUp);
        session.Click(512, 740); // to the room's other half and back, then down into the mine
        session.RunUntilIdle();
        session.Click(512, 740);
        session.RunUntilIdle();
        session.Click(512, 740);
        session.RunUntilIdle();
        session.Click(400, 200);
        session.RunUntilIdle();
        // Taken before Escape, because after the quit there is no game to read.
        recorded = OutcomeOf(*session.Game());
        session.Key(platform::kKeyEscape);
        session.Run(2);
        ASSERT_FALSE(session.Running());
        text = session.Text();
    }
    EXPECT_EQ(recorded.room, "Mine.x");
    EXPECT_EQ(recorded.camera, 1u);
    EXPECT_THAT(text, testing::HasSubstr("expect room \"Marlo Room.x\" camera 2\n"));
    EXPECT_THAT(text, testing::HasSubstr("key PageUp\n"));
    // A recorded Escape would quit the replay as well, and no game would be left to compare.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Escape")));

    WalkthroughScript script;
    ASSERT_TRUE(script.Load(file, &error)) << error;
    // Every newline ends one line, and two of the lines are no commands: a text of 12 lines must
    // load as 10.
    EXPECT_EQ(script.Commands().size(), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') - 2))
        << "the file on disk is the whole session";
    // Replays in the same scratch world but with frames of one fixed length, so the outcome must
    // not hang on the recorded frame times.
    WalkthroughRunner runner;
    runner.Start();
    std::string failure;
    ASSERT_TRUE(runner.Run(script, &failure)) << failure << "\n" << text;
    const Outcome replayed = OutcomeOf(*runner.GetGame());
    EXPECT_EQ(replayed.room, recorded.room);
    EXPECT_EQ(replayed.camera, recorded.camera);
    EXPECT_EQ(replayed.flags, recorded.flags);
}

} // namespace
