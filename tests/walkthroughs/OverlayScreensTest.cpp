// The screens over the frozen frame on the real game: the main menu's Options, the log on Tab.
// They take the mouse and the keys while open; Escape closes them without quitting the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "menus/LogScreen.h"
#include "menus/OptionsScreen.h"
#include "model/Character.h"
#include "sequence/SequencePlayer.h"
#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace {

// Each test gets its own world and a freshly started game. Calls to Play go on with that same
// game, so a screen opened in one call is still open in the next.
class OverlayScreensTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure here leaves SetUp before the game starts, and the test body is then not
        // run.
        ASSERT_TRUE(world_.Create(ScratchWorld::BuiltWorld(), &error)) << error;
        runner_.Start();
    }

    // Returns an empty string when every command passed, else the runner's message, which begins
    // with "t.walk:" and the line within this text; lines count from 1 again at each call. Parsing
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string Play(const std::string& text)
    {
        WalkthroughScript script;
        std::string error;
        EXPECT_TRUE(script.Parse(text, "t.walk", &error)) << error;
        std::string failure;
        runner_.Run(script, &failure);
        return failure;
    }

    // A click on a row's value: its middle steps on, its left arrow back.
    static std::string ClickRow(std::size_t row, bool back = false)
    {
        const platform::Rect area = back ? OptionsScreen::BackArrow(row) : OptionsScreen::ValueArea(row);
        // The middle of the area; the newline at the end lets several clicks be joined into one
        // script.
        return "click " + std::to_string((area.left + area.right) / 2) + " " +
               std::to_string((area.top + area.bottom) / 2) + "\n";
    }

    Game& TheGame() { return *runner_.GetGame(); }

    // Must stand before runner_: members are destroyed in reverse order, so the game ends before
    // its working directory is taken away.
    ScratchWorld world_;
    WalkthroughRunner runner_;
};

TEST_F(OverlayScreensTest, TheMainMenusOptionsChangeTheGameAtOnceAndEscapeGivesTheMenuBack)
{
    ASSERT_EQ(Play("waitidle 5000\nclick 512 520\nwait 100"), "");
    // The cast gives null both when no screen is open and when it is another kind of screen.
    ASSERT_NE(dynamic_cast<OptionsScreen*>(TheGame().OpenScreen()), nullptr) << "the Options button opens them";

    // The checks that follow run while the screen is still open, which shows that a change needs
    // no closing to take effect.
    ASSERT_EQ(Play(ClickRow(4) + ClickRow(3, true) + ClickRow(6) + ClickRow(5)), "");
    EXPECT_EQ(TheGame().CurrentSettings().textSize, TextSize::Large);
    EXPECT_TRUE(TheGame().GetTextDisplay()->IsLarge());
    EXPECT_EQ(TheGame().CurrentSettings().textSpeed, TextSpeed::Slow) << "the left arrow steps back";
    EXPECT_EQ(TheGame().GetSequencePlayer()->Pace(),
              (LinePace{.charactersPerSecond = LinePace::kSlowCps, .clickSkipsLines = false}));
    EXPECT_EQ(TheGame().CountdownMs(), 360000u);

    ASSERT_EQ(Play("key Escape\nwait 100\nexpect room \"GUI.X\" camera 1"), "") << "Escape closed the screen only";
    EXPECT_EQ(TheGame().OpenScreen(), nullptr);
    // Here the runner's failure is the expected result. No game is left after it, so nothing may
    // follow that uses TheGame().
    EXPECT_EQ(Play("key Escape"), "t.walk:1: key Escape: the game has quit") << "at the menu Escape still quits";
}

// A menu that opens a screen hears when it closes, once, and may show itself again then.
TEST_F(OverlayScreensTest, WhoOpensAScreenHearsItClose)
{
    ASSERT_EQ(Play("waitidle 5000"), "");
    // A counter, not a flag, so that a second call would be noticed.
    int closed = 0;
    TheGame().OpenOverlay(GameHost::Overlay::Hints, [&] { ++closed; });
    ASSERT_EQ(Play("wait 100"), "");
    EXPECT_EQ(closed, 0);
    ASSERT_EQ(
        Play("click " + std::to_string((OverlayScreen::kBackArea.left + OverlayScreen::kBackArea.right) / 2) + " " +
             std::to_string((OverlayScreen::kBackArea.top + OverlayScreen::kBackArea.bottom) / 2) + "\nwait 100"),
        "");
    EXPECT_EQ(TheGame().OpenScreen(), nullptr) << "Back closed it";
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayScreensTest, TabShowsWhatWasSaidAndHoldsTheMouseWhileOpen)
{
    // New game; the bunk in Marlo's room says its line.
    ASSERT_EQ(Play("waitidle 5000\nclick 512 360\nwaitidle\nclick 290 250\nwaittext \"Marlo's bunk. She hasn't slept "
                   "in it since they brought the Korvath to this district.\"\nwaitidle\nkey Tab\nwait 100"),
              "");
    const auto* log = dynamic_cast<LogScreen*>(TheGame().OpenScreen());
    ASSERT_NE(log, nullptr);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(TheGame().GetSequencePlayer()->Log().Entries().empty());
    EXPECT_EQ(TheGame().GetSequencePlayer()->Log().Entries().back().speaker, "Vex");

    // The wait gives the player time to set off, had the click reached the room.
    ASSERT_EQ(Play("click 800 650\nwait 500"), "");
    EXPECT_FALSE(TheGame().GetPlayer()->IsWalking()) << "the room got no click";
    ASSERT_EQ(Play("key Escape\nwait 100\nexpect room \"Marlo Room.x\""), "");
    EXPECT_EQ(TheGame().OpenScreen(), nullptr);
    EXPECT_TRUE(TheGame().GetCursor()->IsShown());
}

} // namespace
