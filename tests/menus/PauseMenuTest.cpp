/*
 * Opens the pause menu with Escape and checks what stands still under it, which entries can be
 * used and when quitting asks first. Most tests start a scene of known length, let far more time
 * pass while paused, and then check through the hidden cursor that the scene still has time to
 * run. Entries are found by their choice and clicked at the centre of their rectangle, so the
 * tests do not depend on the menu's layout.
 */
#include "menus/PauseMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/GamePause.h"
#include "input/Cursor.h"
#include "menus/Autosave.h"
#include "menus/PlayFixture.h"
#include "platform/headless/DrawLog.h"

namespace {

using Choice = PauseMenu::Choice;

class PauseMenuTest : public playtest::PlayTest {
protected:
    GamePause& Pause() const { return *game_->GetPause(); }
    // The frame after the key lets the menu open or close before anything is checked.
    void Escape()
    {
        game_->OnKeyDown(platform::kKeyEscape);
        Frame();
    }
    // Looks the entry up anew on each call, because the menu's entries change when it asks a
    // question. Null means the choice is not on the menu at present.
    const PauseMenu::Entry* EntryOf(Choice choice) const
    {
        for (const PauseMenu::Entry& entry : Pause().Menu().Entries())
            if (entry.choice == choice) return &entry;
        return nullptr;
    }
    void Choose(Choice choice)
    {
        const auto& entries = Pause().Menu().Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].choice != choice) continue;
            const platform::Rect r = Pause().Menu().EntryRect(i);
            MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            Click();
            // Leaves the loop at once, as the click may have changed the entries it was going
            // through.
            return;
        }
        ADD_FAILURE() << "no such entry on the menu";
    }
    // A scene the player waits through: the cursor is hidden until it ends.
    void StartScene(std::uint32_t ms)
    {
        // A lone wait is enough for a scene: the frame below starts it, and the cursor stays
        // hidden for as long as it runs.
        const SequenceCommand wait[] = {{.type = CommandType::Wait, .p1 = ms}};
        game_->GetSequencePlayer()->PlayCommands(wait);
        Frame();
        ASSERT_FALSE(game_->GetCursor()->IsShown());
    }
};

TEST_F(PauseMenuTest, EscapeOpensTheMenuInAGameAndQuitsWhereNoGameIsInProgress)
{
    struct Case {
        const char* room;
        std::uint32_t camera;
        bool quits;
    };
    const Case cases[] = {
        {"GUI.X", 1, true},  // the main menu
        {"GUI.X", 4, true},  // its load screen
        {"Lab.x", 2, false}, // a story room
        {"GUI.X", 6, false}, // the save screen the panel led to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.camera));
        Enter(c.room, c.camera);
        // Asked before and after the key, because the answer must not change once the menu has
        // opened. Otherwise the character after the key would end the game.
        EXPECT_EQ(game_->EscapeQuits(), c.quits);
        Escape();
        EXPECT_EQ(Pause().IsMenuOpen(), !c.quits);
        EXPECT_EQ(game_->EscapeQuits(), c.quits) << "the Escape character that follows the key";
        if (!c.quits) {
            Escape();
            EXPECT_FALSE(Pause().IsMenuOpen()) << "Escape again resumes";
        }
    }
}

TEST_F(PauseMenuTest, TheSceneUnderTheMenuStandsStillAndTheCursorComesBackAsItWas)
{
    Enter("Lab.x", 2);
    // A kind other than the menu's own 0, so that the check after resuming shows it was put back.
    game_->SetCursorKind(13);
    StartScene(3000);
    Escape();
    EXPECT_TRUE(game_->GetCursor()->IsShown()) << "the menu's pointer";
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0);
    EXPECT_FALSE(EntryOf(Choice::Save)->enabled) << "no saving in the middle of a scene";
    EXPECT_FALSE(EntryOf(Choice::Load)->enabled);
    // Sixty seconds against a scene of three: had it gone on under the menu, it would be over long
    // before the resume.
    for (int second = 0; second < 60; ++second)
        Frame(1000);
    Choose(Choice::Resume);
    EXPECT_FALSE(Pause().IsMenuOpen());
    EXPECT_FALSE(game_->GetCursor()->IsShown()) << "the scene had 3 s to go";
    EXPECT_EQ(game_->GetCursor()->GetKind(), 13);
    // Uses 2.5 of the 3 seconds, so the cursor is still hidden, and the rest ends within the
    // second allowed below.
    Frame(2500);
    EXPECT_FALSE(game_->GetCursor()->IsShown());
    ASSERT_TRUE(RunUntilIdle(1000));
}

// Away from the window the game waits under a dimmed frame that says so; back, it goes on.
TEST_F(PauseMenuTest, ALostFocusDimsTheFrameUnderPausedUntilItComesBack)
{
    // Clears the log and draws one frame, so a text left from an earlier frame cannot count.
    const auto saysPaused = [&] {
        device_.MutableDraws().Clear();
        Frame();
        const auto& texts = device_.Draws().texts;
        return std::any_of(texts.begin(), texts.end(), [](const auto& text) { return text.text == "Paused"; });
    };
    Enter("Lab.x", 2);
    StartScene(3000);
    game_->OnFocusLost();
    EXPECT_TRUE(saysPaused());
    EXPECT_FALSE(Pause().IsMenuOpen());
    // More than three times the scene's length, so time that passed without focus would show as an
    // ended scene.
    for (int second = 0; second < 10; ++second)
        Frame(1000);
    game_->OnFocusGained();
    EXPECT_FALSE(saysPaused());
    EXPECT_FALSE(game_->GetCursor()->IsShown()) << "the scene had 3 s to go";
    ASSERT_TRUE(RunUntilIdle(3500));
}

TEST_F(PauseMenuTest, QuittingAsksOnlyWhenTheAutosaveIsBehindTheGame)
{
    Enter("Lab.x", 2);
    Escape();
    EXPECT_TRUE(EntryOf(Choice::Save)->enabled);
    Choose(Choice::QuitToMenu);
    EXPECT_FALSE(Pause().IsMenuOpen()) << "in control the autosave is written and nothing asked";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "GUI.X");
    EXPECT_EQ(CameraId(), 1u);
    EXPECT_TRUE(Flags().empty()) << "the story is over";

    Enter("Lab.x", 2);
    // A new flag with a scene running right after it: the autosave does not hold this state and
    // cannot be written now, so quitting has to ask.
    SetFlags({{40, 1}});
    StartScene(10000);
    Escape();
    Choose(Choice::QuitGame);
    EXPECT_EQ(Pause().Menu().Title(), "Quit the game?");
    EXPECT_FALSE(game_->IsQuitRequested());
    // No leads back to the pause menu and not to the game, so the same entry can be chosen again.
    Choose(Choice::No);
    EXPECT_EQ(Pause().Menu().Title(), "Paused");
    Choose(Choice::QuitGame);
    Choose(Choice::Yes);
    EXPECT_TRUE(game_->IsQuitRequested());
}

// The panel's screens hold the game left at the return point, autosaved on the way there.
TEST_F(PauseMenuTest, QuittingFromTheSaveScreenAsksNothing)
{
    Enter("Lab.x", 2);
    // The changed flag does not bring up the question, because the way to the save screen has
    // autosaved it.
    SetFlags({{40, 3}});
    Escape();
    Choose(Choice::Save);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(CameraId(), 6u);
    Escape();
    Choose(Choice::QuitGame);
    EXPECT_TRUE(game_->IsQuitRequested());
}

TEST_F(PauseMenuTest, OptionsHintsAndTheLogOpenOverTheMenuAndGiveItBack)
{
    Enter("Lab.x", 2);
    StartScene(2000);
    // One scene of 2 seconds lasts through all three rounds, although each lets 10 seconds pass
    // with a screen open.
    for (const Choice choice : {Choice::Options, Choice::Hints, Choice::Log}) {
        Escape();
        Choose(choice);
        EXPECT_NE(game_->OpenScreen(), nullptr);
        EXPECT_TRUE(game_->IsPaused());
        for (int second = 0; second < 10; ++second)
            Frame(1000);
        // Two presses are needed: this one closes the screen on top, and the next one closes the
        // menu.
        Escape();
        EXPECT_EQ(game_->OpenScreen(), nullptr);
        EXPECT_TRUE(Pause().IsMenuOpen()) << "Escape closed the screen, not the menu";
        EXPECT_TRUE(game_->GetCursor()->IsShown());
        Escape();
        EXPECT_FALSE(Pause().IsMenuOpen());
        EXPECT_FALSE(game_->GetCursor()->IsShown()) << "the scene has not moved on";
    }
    ASSERT_TRUE(RunUntilIdle(2500));
}

TEST_F(PauseMenuTest, SaveAndLoadTakeThePlayerToTheirScreensAndBack)
{
    // The return point has to name the lab after either choice, since that is the place the save
    // screen writes and both screens go back to.
    for (const auto& [choice, camera] : {std::pair{Choice::Save, 6u}, std::pair{Choice::Load, 7u}}) {
        Enter("Lab.x", 2);
        Escape();
        Choose(choice);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(RoomFile(), "GUI.X");
        EXPECT_EQ(CameraId(), camera);
        EXPECT_EQ(game_->ReturnPoint().roomFile, "Lab.x");
    }
}

} // namespace
