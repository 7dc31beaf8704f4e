/*
 * Plays a game in a working directory and checks when the autosave is written, what it holds and
 * how the main menu offers it. Writing is tested by comparing the file's bytes with a save made on
 * the spot, loading by clicking Continue and comparing room, camera and flags. Other tests plant
 * bytes that are no save, to show that slots are left alone and that a damaged autosave is
 * reported but not offered.
 */
#include "menus/Autosave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/GameConstants.h"
#include "gfx/TestFiles.h"
#include "menus/MainMenuScreen.h"
#include "menus/MenuButton.h"
#include "menus/PlayFixture.h"
#include "menus/SaveGame.h"
#include "room/Room.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"

namespace {

using playtest::FlagList;

using testfiles::ReadAll;

// The autosave of a game in the lab, beside the slots of the working directory.
class AutosaveTest : public playtest::PlayTest {
protected:
    // Reads the room's name back from the file, so it tells what was saved and not where the game
    // is now.
    std::string AutosavedRoom() const { return SaveGame::Summarize(Autosave::kFile, *game_).roomFile; }
    // The file a save of the game as it is now would be.
    std::string SavedNow()
    {
        // Needs a current place, so call it only while the game is in a room that can be saved.
        // Each call overwrites expected.X.
        EXPECT_TRUE(SaveGame(*game_, *game_->GetFlags(), *game_->GetSequencePlayer())
                        .Write("expected.X", game_->CurrentPlace().value()));
        return ReadAll("expected.X");
    }
    const MainMenuScreen* MainMenu() const
    {
        const ScriptGroup* group = game_->GetScriptRegistry()->FindGroup(9, 1);
        // A missing group ends the loop before it starts, and the caller gets null just as when
        // the group has no such screen.
        for (std::int32_t i = 0; group && i < group->Count(); ++i)
            if (const auto* screen = dynamic_cast<const MainMenuScreen*>(group->At(i))) return screen;
        return nullptr;
    }
    void ToMainMenu()
    {
        PlayAndFinish(
            {{.type = CommandType::ChangeRoom, .text = "GUI.X", .p1 = 1}, {.type = CommandType::DisableInventory}});
    }
    // Clicks the button's place whether or not Continue is offered, which lets a test show that
    // the click then does nothing.
    void ClickContinue()
    {
        MoveTo(500, 280);
        Click();
        ASSERT_TRUE(RunUntilIdle());
    }
};

TEST_F(AutosaveTest, ARoomChangeWritesItOnceThePlayerHasControlAndNeverTouchesASlot)
{
    EXPECT_FALSE(std::filesystem::exists(Autosave::kFile)) << "the main menu is no game";
    // These bytes are no saved game, so a write to the slot could not go unnoticed.
    testfiles::WriteBytes("SAVEGAME01.X", std::vector<std::uint8_t>{'o', 'l', 'd'});
    // Written on the first frame the player has control in the new room.
    Enter("Lab.x", 2);
    Frame();
    EXPECT_EQ(AutosavedRoom(), "Lab.x");
    Enter("Korvath.x", 1);
    Frame();
    EXPECT_EQ(AutosavedRoom(), "Korvath.x");
    EXPECT_EQ(ReadAll("SAVEGAME01.X"), "old");
    for (const char* slot : {"SAVEGAME02.X", "SAVEGAME03.X", "SAVEGAME04.X"})
        EXPECT_FALSE(std::filesystem::exists(slot)) << slot;
}

TEST_F(AutosaveTest, QuittingAndLosingTheFocusWriteWhatChangedSinceTheRoomChange)
{
    struct Case {
        const char* name;
        std::function<void(Game&)> event;
    };
    const Case cases[] = {
        {"window closed",
         [](Game& game) {
             game.OnClose();
         }},
        {"focus lost",
         [](Game& game) {
             game.OnFocusLost();
         }},
        // Its Quit ends the game in the menu room, where nothing can be autosaved.
        {"left for the quit screen",
         [](Game& game) {
             MenuButton::GoToScreen(game, *game.GetSequencePlayer(), game::kExitCamera);
         }},
    };
    // Raised before each use, so the cases set flag 40 to 2, 3 and 4. With the same value again,
    // the autosave made on entering the lab would already hold it and the check for a difference
    // would fail.
    std::int32_t value = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter("Lab.x", 2);
        Frame();
        const std::string before = ReadAll(Autosave::kFile);
        SetFlags({{40, ++value}});
        EXPECT_EQ(ReadAll(Autosave::kFile), before) << "a flag alone writes nothing";
        EXPECT_NE(SavedNow(), before);
        c.event(*game_);
        // No frame runs between the event and this comparison, so the file must be written during
        // the event itself.
        EXPECT_EQ(ReadAll(Autosave::kFile), SavedNow());
        // Gives back the focus one case takes away, so the next case starts with a game that has
        // it.
        game_->OnFocusGained();
    }
}

TEST_F(AutosaveTest, ContinueOnTheMainMenuLoadsItIntoTheSamePlaceAndFlags)
{
    Enter("Lab.x", 2, 300, 500);
    SetFlags({{11, 1}, {3, -4}, {40, 7}});
    const FlagList saved = Flags();
    // Used here only to write the autosave; the test plays on with the same game afterwards.
    game_->OnClose();
    ToMainMenu();
    ASSERT_NE(MainMenu(), nullptr);
    EXPECT_TRUE(MainMenu()->OffersContinue());
    // With the flags emptied, the saved ones can come back only from the file.
    game_->GetFlags()->Clear();

    ClickContinue();
    EXPECT_EQ(RoomFile(), "Lab.x");
    EXPECT_EQ(CameraId(), 2u);
    EXPECT_EQ(Flags(), saved);
}

TEST_F(AutosaveTest, ADamagedOneIsNamedOnStderrAndContinueIsNotOffered)
{
    testfiles::WriteBytes(Autosave::kFile, std::vector<std::uint8_t>{'x', 'o', 'f'});
    // Capturing starts before the menu opens, because the damaged file is reported on the way
    // there.
    testing::internal::CaptureStderr();
    ToMainMenu();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, Autosave::kFile), 1) << errors;
    ASSERT_NE(MainMenu(), nullptr);
    EXPECT_FALSE(MainMenu()->OffersContinue());
    ClickContinue();
    EXPECT_EQ(RoomFile(), "GUI.X");
    EXPECT_EQ(ReadAll(Autosave::kFile), "xof") << "left for the player to look at, until the next autosave";
}

} // namespace
