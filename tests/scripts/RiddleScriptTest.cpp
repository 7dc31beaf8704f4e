// The riddle machines: the typed entry, the answers each machine takes, and what a submission
// does in the running game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ItemTable.h"
#include "gfx/Sprite.h"
#include "gfx/TestFiles.h"
#include "input/TextDisplay.h"
#include "inventory/ExecutionItemScript.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "menus/PlayFixture.h"
#include "menus/SaveGame.h"
#include "scripts/RiddleLightsScript.h"
#include "scripts/RiddleScript.h"
#include "scripts/RiddleTable.h"
#include "scripts/ScriptGroup.h"
#include "scripts/ScriptRegistry.h"
#include "scripts/TextEntry.h"
#include "state/GameFlag.h"

namespace {

// Keys travel as plain ints, a letter being its character code. 46 is also the code of a full
// stop, so a test word containing one would act as Delete.
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kDelete = 46;

std::vector<int> Keys(const std::string& text)
{
    // The two iterators select the vector's range constructor, which widens each char to an int
    // without filtering: Keys("SAND") gives 83, 65, 78, 68.
    return {text.begin(), text.end()};
}

TEST(TextEntryTest, TakesLettersOnlyAndUpToItsLength)
{
    // Only the text left after the last key is compared. In the SAND row the digits, the space,
    // 190 and even Enter (13) leave no trace, and the D after Enter still counts: at this level
    // Enter does not end the word.
    const struct {
        const char* name;
        std::vector<int> keys;
        std::string text;
    } cases[] = {
        {"capitals", Keys("SIEVE"), "SIEVE"},
        {"the codes 97 to 122 give small letters", Keys("sieve"), "sieve"},
        {"digits, space and punctuation are ignored", {'S', '1', ' ', '0', 'A', 190, 'N', 13, 'D'}, "SAND"},
        {"backspace takes the last letter", {'S', 'A', 'N', 'X', kBackspace, 'D'}, "SAND"},
        {"delete does the same", {'S', 'A', 'N', 'X', kDelete, 'D'}, "SAND"},
        {"taking from nothing leaves nothing", {kBackspace, kDelete, 'A'}, "A"},
        {"the 36th letter is ignored", Keys(std::string(35, 'A') + "B"), std::string(35, 'A')},
        {"and room comes back after a backspace",
         [] {
             // A lambda called on the spot, because the keys are built in steps: 35 A's fill the
             // entry, the backspace leaves 34, and B takes the freed place.
             std::vector<int> keys = Keys(std::string(35, 'A'));
             keys.push_back(kBackspace);
             keys.push_back('B');
             return keys;
         }(),
         std::string(34, 'A') + "B"},
    };
    Sprite sprite(nullptr);
    for (const auto& c : cases) {
        // A new entry for each row, so that no text carries over from the row before.
        TextEntry entry(nullptr, nullptr, 211, 510.0f, RiddleScript::kMaxLength, sprite);
        for (int key : c.keys)
            entry.OnKey(key);
        EXPECT_EQ(entry.Text(), c.text) << c.name;
        entry.Close();
        EXPECT_EQ(entry.Text(), "") << c.name << ": closing forgets the word";
    }
}

TEST(RiddleTableTest, EachMachineTakesItsWordsExactly)
{
    // Matching goes by the whole word and its case. A plural counts only where it is listed:
    // GLOVES passes at camera 9, SANDS fails at camera 10. BOATSHIP guards against accepting a
    // text that merely contains the right words.
    const struct {
        std::uint32_t camera;
        std::vector<std::string> accepted, refused;
    } cases[] = {
        {6, {"COFFIN", "COFFINS"}, {"coffin", "Coffin", "COFFINSS", "COFIN", ""}},
        {7, {"SIEVE", "SIEVES"}, {"sieve", "SEIVE", "SIEVESS"}},
        {8, {"SHIP", "BOAT"}, {"SHIPS", "BOATS", "ship", "BOATSHIP"}},
        {9, {"GLOVE", "GLOVES"}, {"GLOVESS", "glove", "MITTEN"}},
        {10, {"SAND"}, {"SANDS", "sand", "GRAIN"}},
        {11, {"REFLECTION"}, {"REFLECTIONS", "reflection", "MIRROR", "SHADOW"}},
    };
    for (const auto& c : cases) {
        // The rows stand in camera order from 6, so camera 11 is index 5. The ASSERT ends the test
        // if a row has moved, before words are tried on the wrong machine.
        const riddle::RiddleRow& row = riddle::kRiddles[c.camera - 6];
        ASSERT_EQ(row.camera, c.camera);
        for (const std::string& word : c.accepted)
            EXPECT_TRUE(riddle::Accepts(row, word)) << c.camera << " " << word;
        for (const std::string& word : c.refused)
            EXPECT_FALSE(riddle::Accepts(row, word)) << c.camera << " '" << word << "'";
    }
}

// The machines and overviews the game attaches to a stand-in of the lounge.
class RiddleGameTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        playtest::PlayTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the room would be staged on a broken fixture.
        if (HasFatalFailure()) return;
        // Room 6 gets the machines' cameras 6 to 11 and those a submission ends on: 5 or 12 after
        // an answer, 2 or 1 with a new prize.
        StandInRoom("Korvath Chamber.x", 6, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12});
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            game_->OnKeyDown(c);
        Frame();
    }
    // Runs the list that Enter starts to its end, camera change included. A failed ASSERT here
    // leaves only Submit; the calling test goes on to its own checks.
    void Submit()
    {
        game_->OnKeyDown(kEnter);
        ASSERT_TRUE(RunUntilIdle());
    }
    // -1 stands for a flag with no entry, which keeps "never set" apart from "set to 0".
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag != nullptr ? flag->GetValue() : -1;
    }
};

TEST_F(RiddleGameTest, SubmittingDecidesBetweenWrongRightAndThePrize)
{
    // own is the machine's solved flag, prize the trio's item flag. Machines 6 to 8 use flags 20
    // to 22 and item 17, machines 9 to 11 flags 23 to 25 and item 18. With 21 and 22 at 1, COFFIN
    // sets 20 and 17 to 1 and ends on camera 2; with 22 at 0 it sets only 20 and ends on camera 5.
    // In the last row 17, 19 and 26 are all 2, so the prize is given again and 17 returns to 1.
    const struct {
        const char* name;
        std::uint32_t machine;
        playtest::FlagList before;
        std::string typed;
        std::int32_t own, prize;
        std::uint32_t camera;
    } cases[] = {
        {"a wrong word", 6, {}, "BOX", -1, -1, 5},
        {"Enter on an empty entry is wrong", 6, {}, "", -1, -1, 5},
        {"the right word, trio not complete", 6, {{21, 1}}, "COFFIN", 1, -1, 5},
        {"a plural the machine allows", 6, {}, "COFFINS", 1, -1, 5},
        {"the right word completing the trio", 6, {{21, 1}, {22, 1}}, "COFFIN", 1, 1, 2},
        {"a neighbour not solved is not enough", 6, {{21, 1}, {22, 0}}, "COFFIN", 1, -1, 5},
        {"the second trio's last riddle", 11, {{23, 1}, {24, 1}}, "REFLECTION", 1, 1, 1},
        {"the second trio's wrong word", 10, {}, "SANDS", -1, -1, 12},
        // One prize a trio while it, or what was made of it, is held: a second toy would look
        // like the one with the device inside.
        {"the trio again, the toy held", 6, {{20, 1}, {21, 1}, {22, 1}, {17, 1}}, "COFFIN", 1, 1, 5},
        {"the trio again, the toy cut open", 7, {{20, 1}, {21, 1}, {22, 1}, {17, 2}, {19, 1}}, "SIEVE", 1, 2, 5},
        {"the trio again, the device in the toy", 8, {{20, 1}, {21, 1}, {17, 2}, {19, 2}, {26, 1}}, "SHIP", 1, 2, 5},
        {"the knife again, the knife held", 9, {{24, 1}, {25, 1}, {18, 1}}, "GLOVE", 1, 1, 12},
        {"the knife again, the toy cut open", 10, {{23, 1}, {25, 1}, {18, 2}, {19, 1}}, "SAND", 1, 2, 12},
        {"the knife again, the device in the toy", 11, {{23, 1}, {24, 1}, {18, 2}, {26, 1}}, "REFLECTION", 1, 2, 12},
        {"nothing of the toy held any more", 6, {{21, 1}, {22, 1}, {17, 2}, {19, 2}, {26, 2}}, "COFFIN", 1, 1, 2},
    };
    for (const auto& c : cases) {
        // One game serves all the rows, so the flags left by the row before must go first. The new
        // story is set before the camera is entered.
        game_->GetFlags()->Clear();
        SetFlags(c.before);
        Enter("Korvath Chamber.x", c.machine);
        Type(c.typed);
        Submit();
        const riddle::RiddleRow& row = riddle::kRiddles[c.machine - 6];
        EXPECT_EQ(Flag(static_cast<std::int32_t>(row.ownFlag)), c.own) << c.name;
        EXPECT_EQ(Flag(static_cast<std::int32_t>(row.prize)), c.prize) << c.name;
        EXPECT_EQ(CameraId(), c.camera) << c.name;
    }
}

TEST_F(RiddleGameTest, AKeptPrizeIsSaidSo)
{
    SetFlags({{20, 1}, {21, 1}, {22, 1}, {17, 2}, {19, 2}, {26, 1}});
    Enter("Korvath Chamber.x", 6);
    Type("COFFIN");
    // Enter is sent without Submit, because running until idle would reach the end of the list,
    // where the line is cleared, before it could be read.
    game_->OnKeyDown(kEnter);
    Frame();
    Frame();
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), "The hatch stays shut. One prize a trio, and I still have mine.");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(CameraId(), 5u);
}

TEST_F(RiddleGameTest, TheSubmitButtonWorksOnlyEmptyHanded)
{
    SetFlags({{item::kKnife, 1}});
    Enter("Korvath Chamber.x", 6);
    Type("COFFIN");
    // This click lands on the button, so only the item in the cursor holds it back. The typed word
    // has to survive it for the second click.
    game_->SetCursorKind(item::kKnife);
    MoveTo(800, 570);
    Click();
    EXPECT_EQ(CameraId(), 6u) << "a click with the knife in hand does nothing";

    game_->SetCursorKind(0);
    MoveTo(753, 591);
    Click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(20), 1) << "the button's corner counts, and the word was kept";
    EXPECT_EQ(CameraId(), 5u);
}

// Typing is the player's: while a list runs (the cursor hidden) no key reaches the machine,
// and Enter starts no list of its own.
TEST_F(RiddleGameTest, KeysReachTheMachineOnlyWhileThePlayerHasControl)
{
    Enter("Korvath Chamber.x", 6);
    const SequenceCommand wait[] = {{.type = CommandType::Wait, .p1 = 3000}};
    game_->GetSequencePlayer()->PlayCommands(wait);
    Type("COFFIN");
    game_->OnKeyDown(kEnter);
    Frame();
    const SequenceCommand* running = game_->GetSequencePlayer()->CurrentCommand();
    ASSERT_NE(running, nullptr) << "Enter's list replaced the wait and ended";
    EXPECT_EQ(running->type, CommandType::Wait);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(CameraId(), 6u) << "nothing was submitted";
    // The player has control again and submits the entry as it stands. Had the six letters got
    // through during the wait, this Enter would set flag 20 to 1.
    Submit();
    EXPECT_EQ(Flag(20), -1) << "nothing was typed";
}

// The raised panel's Save button lies under the Submit button: the machine's button wins.
TEST_F(RiddleGameTest, TheSubmitButtonTakesTheClickFromTheRaisedPanel)
{
    Enter("Korvath Chamber.x", 6);
    Type("COFFIN");
    // The pointer low on the screen raises the panel. Each Frame(300) gives it time to move, up
    // here and down again once the pointer is on the button.
    MoveTo(400, 760);
    Frame(300);
    MoveTo(800, 570);
    Frame(300);
    EXPECT_EQ(game_->GetInventory()->Y(), Inventory::kHiddenY) << "the panel sank out of the button's way";
    Click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(20), 1);
    EXPECT_EQ(RoomFile(), "Korvath Chamber.x") << "no save screen";
}

TEST_F(RiddleGameTest, EveryVisitStartsWithAnEmptyEntry)
{
    Enter("Korvath Chamber.x", 7);
    // SIE and VE together make the accepted SIEVE, so letters surviving the visit to camera 5
    // would turn flag 21 to 1.
    Type("SIE");
    Enter("Korvath Chamber.x", 5);
    Enter("Korvath Chamber.x", 7);
    Type("VE");
    Submit();
    EXPECT_EQ(Flag(21), -1) << "VE alone is wrong";
}

TEST_F(RiddleGameTest, TheLightsShowTheSolvedRiddlesOfTheirTrio)
{
    for (const char* file : {"Solved_Riddle_Light1.LOC", "Solved_Riddle_Light2.LOC"})
        testfiles::WriteBytes(file,
                              testfiles::MakeDds(40, 40, testfiles::DdsKind::X8R8G8B8, testfiles::Solid(0xFF30FF30u)));
    RiddleLightsScript lights(game_->GetScriptRegistry()->Context(), riddle::kLights[1]);
    // Set after the script is built and before Activate, so the lights must follow the flags as
    // they stand then. 24 is at 2 and does not count, 25 is at 1 but its picture was not written,
    // and 20 belongs to the other trio.
    SetFlags({{23, 1}, {24, 2}, {25, 1}, {20, 1}});
    lights.Activate();
    EXPECT_TRUE(lights.LightShown(0));
    EXPECT_FALSE(lights.LightShown(1)) << "only the value 1 counts";
    EXPECT_FALSE(lights.LightShown(2)) << "a missing picture leaves its place dark";
    lights.Deactivate();
    EXPECT_FALSE(lights.LightShown(0));
}

// The lounge's scripts start from the saved story when a game saved on their camera is loaded:
// the overview lights its solved riddle, the desk shows the row with the doll chosen.
TEST_F(RiddleGameTest, AGameLoadedOnALoungeCameraShowsItsSavedStory)
{
    testfiles::WriteBytes("Solved_Riddle_Light1.LOC",
                          testfiles::MakeDds(40, 40, testfiles::DdsKind::X8R8G8B8, testfiles::Solid(0xFF30FF30u)));
    // Stages the room again, since camera 3 is not among those the fixture gave it.
    StandInRoom("Korvath Chamber.x", 6, {3, 5});
    SetFlags({{20, 1}, {item::kDoll, 1}});
    const ScriptRegistry& scripts = *game_->GetScriptRegistry();
    const struct {
        std::uint32_t camera;
        std::function<bool()> showsTheStory;
    } cases[] = {
        {5,
         [&] {
             // The cast is to a reference, so a script of another type throws instead of giving
             // null.
             return dynamic_cast<const RiddleLightsScript&>(*scripts.FindGroup(6, 5)->At(0)).LightShown(0);
         }},
        {3,
         [&] {
             const InventoryItem* chosen =
                 dynamic_cast<const ExecutionItemScript&>(*scripts.FindGroup(6, 3)->At(0)).Selected();
             return chosen != nullptr && chosen->Id() == item::kDoll && chosen->IsShown();
         }},
    };
    for (const auto& c : cases) {
        Enter("Korvath Chamber.x", c.camera);
        // Checked before the save as well, so that a failure after the load points at the load and
        // not at the staging.
        ASSERT_TRUE(c.showsTheStory()) << c.camera << " before the save";
        game_->SetReturnPoint("Korvath Chamber.x", static_cast<std::int32_t>(c.camera), 300, 500);
        const SaveGame saves(*game_, *game_->GetFlags(), *game_->GetSequencePlayer());
        ASSERT_TRUE(saves.Write("SAVEGAME01.X"));
        // Leaving for the menu takes the game off the camera, so what is seen after Read comes
        // from the load and not from a camera that was never left.
        Enter("GUI.X", 1);
        saves.Read("SAVEGAME01.X");
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(CameraId(), c.camera);
        EXPECT_TRUE(c.showsTheStory()) << "camera " << c.camera << " after the load";
    }
}

} // namespace
