/*
 * Plays short scripts on the real game and compares the whole failure message, then tests the
 * scratch directory the game runs in. For the game tests SetUp first makes a ScratchWorld from the
 * built world and then starts a runner in it, since the game reads its files from the working
 * directory. Play parses its text under the name t.walk, so a failure in that text is reported as
 * t.walk and a line counted from 1. The runner lives on between Play calls of one test, so a
 * second script goes on where the first stopped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Game.h"
#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace fs = std::filesystem;

namespace {

// Plays a walkthrough given as text on the real game over the built world.
class WalkthroughRunnerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A world that cannot be made ends SetUp here, before Restart would start a game without
        // its files.
        std::string error;
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        Restart();
    }

    void Restart()
    {
        // The old game is destroyed before the next is built; assigning the new runner directly
        // would have both alive for a moment.
        runner_.reset();
        runner_ = std::make_unique<WalkthroughRunner>();
        runner_->Start();
    }

    // The failure message, or "" when every line passed.
    std::string Play(const std::string& text)
    {
        WalkthroughScript script;
        std::string error;
        // ASSERT_TRUE needs a void function, so a parse error is only recorded here. Run still
        // follows, with the empty command list a failed Parse leaves.
        EXPECT_TRUE(script.Parse(text, "t.walk", &error)) << error;
        std::string failure;
        const bool passed = runner_->Run(script, &failure);
        // Ties the result to the message, so the tests need to compare only the string.
        EXPECT_EQ(passed, failure.empty());
        return failure;
    }

    // Declared before the runner and so destroyed after it: the game is gone before its directory
    // is.
    ScratchWorld world_;
    std::unique_ptr<WalkthroughRunner> runner_;
};

struct Mismatch {
    const char* lines;
    const char* failure;
};

TEST_F(WalkthroughRunnerTest, AWrongExpectationStopsTheWalkthroughNamingItsLineAndWhatWasThere)
{
    const Mismatch cases[] = {
        {"expect room \"Mine.x\" camera 1",
         "t.walk:2: expect room \"Mine.x\" camera 1: the room is \"GUI.X\" camera 1"},
        {"expect room \"GUI.X\" camera 4", "t.walk:2: expect room \"GUI.X\" camera 4: the room is \"GUI.X\" camera 1"},
        {"expect flag 11 1", "t.walk:2: expect flag 11 1: flag 11 is none"},
        {"expect text \"Hello\"", "t.walk:2: expect text \"Hello\": the text is \"\""},
        {"move 512 360\n  expect cursor 9   # the New game button",
         "t.walk:3: expect cursor 9   # the New game button: the cursor kind is 10"},
        {"expect flag 11 none\nexpect flag 40 1\nexpect flag 12 7", "t.walk:3: expect flag 40 1: flag 40 is none"},
    };
    for (const Mismatch& mismatch : cases) {
        SCOPED_TRACE(mismatch.lines);
        // A new game for each case keeps the moved mouse of one from changing what the next finds.
        Restart();
        EXPECT_EQ(Play(std::string("waitidle 5000\n") + mismatch.lines + "\n"), mismatch.failure);
    }
}

TEST_F(WalkthroughRunnerTest, AFailureInAPlayedFileNamesItsLineAndWhereItWasPlayedFrom)
{
    // The game runs in the scratch directory, where a name without a folder is looked for.
    std::ofstream("opening.walk") << "waitidle 5000\nexpect room \"GUI.X\" camera 1\nexpect flag 3 1\n";
    // The name t.walk has no folder part, so the played file keeps its bare name in the message.
    EXPECT_EQ(Play("wait 16\nplay opening.walk\nwait 16\n"),
              "opening.walk:3: expect flag 3 1: flag 3 is none (played from t.walk:2)");
}

TEST_F(WalkthroughRunnerTest, WaitingForIdleGivesUpAfterItsTimeWhileASequenceRuns)
{
    // The opening sequence outlasts 480 ms, and the message tells which signs of idleness were
    // there when time ran out.
    EXPECT_EQ(Play("waitidle 480"), "t.walk:1: waitidle 480: still busy after 480 ms (cursor hidden, player standing)");
}

TEST_F(WalkthroughRunnerTest, AFloorClickWalksAndIdleWaitsForTheWalkToEnd)
{
    // New game, then a walk across Marlo's room.
    EXPECT_EQ(Play("waitidle 5000\nclick 512 360\nwaitidle\nclick 800 650\nexpect player 800 650"),
              "t.walk:5: expect player 800 650: the player stands at 852 575");
    // The first script had no waitidle after the floor click, so it found the player still on the
    // way at 852 575. Here the same walk goes on, and once idle the player stands within one pixel
    // of the click.
    EXPECT_EQ(Play("waitidle\nexpect player 800 650 1"), "");
}

TEST_F(WalkthroughRunnerTest, TheMenusQuitButtonEndsTheGameAndLaterLinesFail)
{
    // The click itself passes; it is the waitidle after it that finds the game gone.
    EXPECT_EQ(Play("waitidle 5000\nclick 512 600\nwaitidle\nexpect room \"GUI.X\""),
              "t.walk:3: waitidle: the game has quit");
    EXPECT_EQ(runner_->GetGame(), nullptr);
    // A new script on the same runner does not start the game again.
    EXPECT_EQ(Play("wait 16"), "t.walk:1: wait 16: the game has quit");
}

TEST_F(WalkthroughRunnerTest, EscapeReachesTheGameAndQuitsIt)
{
    EXPECT_EQ(Play("waitidle 5000\nkey Escape\nexpect room \"GUI.X\""), "t.walk:2: key Escape: the game has quit");
}

TEST_F(WalkthroughRunnerTest, ASavedGameLandsInTheScratchDirectoryAndNotInTheBuiltWorld)
{
    // New game, the panel's Save button, slot 2.
    EXPECT_EQ(Play("waitidle 5000\nclick 512 360\nwaitidle\nmove 400 760\nwait 300\nclick 800 567\nwaitidle\n"
                   "expect room \"GUI.X\" camera 6\nclick 700 300\nwaitidle\nexpect room \"Marlo Room.x\" camera 1"),
              "");
    EXPECT_TRUE(fs::is_regular_file(world_.Path() / "SAVEGAME02.X"));
    // is_regular_file follows links, so only this check tells a file of the scratch directory from
    // a link into another one.
    EXPECT_FALSE(fs::is_symlink(world_.Path() / "SAVEGAME02.X"));
    EXPECT_FALSE(fs::exists(ScratchWorld::BuiltWorld() / "SAVEGAME02.X"));
}

TEST(ScratchWorld, ShowsTheWorldsFilesButNotItsSavedGamesAndKeepsWhatTheGameWrites)
{
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path world = fs::temp_directory_path() / ("korvath-world-" + std::to_string(::getpid()));
    fs::create_directories(world);
    std::ofstream(world / "Mine.x") << "room";
    std::ofstream(world / "SAVEGAME01.X") << "old save";
    const fs::path before = fs::current_path();
    fs::path scratch;
    {
        // The inner block ends this object's life, so that the checks after it see what its
        // destructor restored and removed.
        ScratchWorld scratchWorld;
        std::string error;
        ASSERT_TRUE(scratchWorld.Create(world, &error)) << error;
        scratch = scratchWorld.Path();
        EXPECT_EQ(fs::current_path(), scratch);
        std::ifstream room("Mine.x");
        std::string text;
        room >> text;
        EXPECT_EQ(text, "room");
        EXPECT_FALSE(fs::exists("SAVEGAME01.X")) << "every walkthrough starts with empty slots";
        // This name also exists in the source world, so the write would show up there if it went
        // through to it.
        std::ofstream("SAVEGAME01.X") << "new save";
        std::ofstream("SAVEGAME02.X") << "new save";
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_TRUE(fs::exists(world / "Mine.x"));
    std::ifstream old(world / "SAVEGAME01.X");
    std::string text;
    // getline takes the whole text, where >> would stop at the space after "old".
    std::getline(old, text);
    EXPECT_EQ(text, "old save");
    EXPECT_FALSE(fs::exists(world / "SAVEGAME02.X"));
    fs::remove_all(world);
}

TEST(ScratchWorld, AMissingWorldIsAnErrorThatSaysHowToMakeIt)
{
    ScratchWorld scratchWorld;
    std::string error;
    EXPECT_FALSE(scratchWorld.Create("/nonexistent/data", &error));
    EXPECT_EQ(error, "/nonexistent/data is missing: run worldbuild --quality draft --out build/data content first");
}

} // namespace
