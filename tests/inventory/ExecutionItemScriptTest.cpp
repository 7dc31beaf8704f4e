// The guard's desk: which item a click takes, where the arrow points, and what Confirm does.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "gfx/RectangleFrame.h"
#include "gfx/TestFiles.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "inventory/ExecutionItemScript.h"
#include "inventory/Inventory.h"
#include "menus/PlayFixture.h"
#include "scripts/CommandSignature.h"
#include "scripts/ScriptRegistry.h"
#include "state/GameFlag.h"

namespace {

TEST(ExecutionItemListsTest, RefusalAndAcceptance)
{
    // Each word of a signature is one command, so the 13 of an acceptance are six flags, three
    // steps for the text, type17, the fade out, the room and the fade in. The taken item's flag is
    // written twice: all five go to 2, then that one to 1. In the other order the sweep would
    // leave it at 2.
    const struct {
        const char* name;
        std::vector<SequenceCommand> list;
        std::size_t count;
        std::string signature;
    } cases[] = {
        {"the teleporter refused", ExecutionItemScript::RefusalList(), 3, "white wait4000 clear:white"},
        {"the toy with the device taken", ExecutionItemScript::AcceptanceList(26), 13,
         "flag14=2 flag17=2 flag18=2 flag19=2 flag26=2 flag26=1 white wait4000 clear:white type17 fadeout1000"
         " room'Korvath.x'1@503,545 fadein1000"},
        {"the knife taken", ExecutionItemScript::AcceptanceList(18), 13,
         "flag14=2 flag17=2 flag18=2 flag19=2 flag26=2 flag18=1 white wait4000 clear:white type17 fadeout1000"
         " room'Korvath.x'1@503,545 fadein1000"},
        {"nothing to choose", ExecutionItemScript::NothingChosenList(), 3, "white wait4000s clear:white"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.list.size(), c.count) << c.name;
        EXPECT_EQ(Signature(c.list), c.signature) << c.name;
    }
}

// The desk in a stand-in of the lounge (the test world has none).
class ExecutionItemTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        if (HasFatalFailure()) return;
        StandInRoom("Korvath Chamber.x", 6, {1, 3});
    }
    // Gives -1 for a flag that was never set, which keeps it apart from a stored 0.
    std::int32_t Flag(std::int32_t key) const
    {
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag ? flag->GetValue() : -1;
    }
    void ClickAt(int x, int y)
    {
        // Click takes no position of its own, so the cursor has to be moved first.
        MoveTo(x, y);
        Click();
    }
    const std::string& Line() const { return game_->GetTextDisplay()->GetText(); }
};

TEST_F(ExecutionItemTest, AClickTakesTheItemWhoseSlotHoldsIt)
{
    // Shown in the panel's order: the teleporter, the toy, the toy with the device.
    SetFlags({{14, 1}, {17, 1}, {26, 1}, {18, 2}});
    ExecutionItemScript desk(game_->GetScriptRegistry()->Context());
    desk.Activate();
    ASSERT_NE(desk.Selected(), nullptr);
    EXPECT_EQ(desk.Selected()->Id(), 14) << "the first shown item is chosen at the start";
    EXPECT_EQ(desk.ArrowX(), 175);
    const struct {
        int x, y;
        std::int32_t item; // 0: none
        int arrowX;
    } cases[] = {
        {175, 230, 14, 175}, {303, 358, 14, 175}, {304, 300, 17, 303}, {431, 300, 17, 303},
        {432, 300, 26, 431}, {559, 300, 26, 431}, {560, 300, 0, 0},    {174, 300, 0, 0},
        {200, 229, 0, 0},    {200, 359, 0, 0},    {901, 300, 0, 0},
    };
    for (const auto& c : cases) {
        InventoryItem* item = desk.ItemAt(c.x, c.y);
        EXPECT_EQ(item != nullptr ? item->Id() : 0, c.item) << c.x << "," << c.y;
        if (item == nullptr) continue;
        desk.Select(item);
        EXPECT_EQ(desk.ArrowX(), c.arrowX) << c.x << "," << c.y;
    }
}

// The save screen, and a game saved there, come back to the item the picture showed chosen; a
// new visit (the desk's way back clears flag 39) begins at the first item.
TEST_F(ExecutionItemTest, TheChoiceLivesInTheStoryFlags)
{
    SetFlags({{14, 1}, {17, 1}});
    ExecutionItemScript desk(game_->GetScriptRegistry()->Context());
    desk.Activate();
    desk.Select(desk.ItemAt(304, 300));
    EXPECT_EQ(Flag(39), 17);
    desk.Deactivate();
    desk.Activate();
    ASSERT_NE(desk.Selected(), nullptr);
    EXPECT_EQ(desk.Selected()->Id(), 17);
    SetFlags({{39, 0}});
    desk.Activate();
    EXPECT_EQ(desk.Selected()->Id(), 14);
}

// The device put into the toy at the desk leaves the row; the choice follows to what is shown.
TEST_F(ExecutionItemTest, AChosenItemThatLeavesTheRowGivesTheChoiceToOneShown)
{
    SetFlags({{14, 1}, {19, 1}});
    ExecutionItemScript desk(game_->GetScriptRegistry()->Context());
    desk.Activate();
    ASSERT_EQ(desk.Selected()->Id(), 14);
    SetFlags({{14, 2}, {19, 2}, {26, 1}});
    desk.OnFlagsChanged();
    ASSERT_NE(desk.Selected(), nullptr);
    EXPECT_EQ(desk.Selected()->Id(), 26);
    EXPECT_EQ(Flag(39), 26);
}

// The chosen item is framed, and the triangle that marks it sits under its picture, in plain
// sight: no item of the row is drawn over it.
TEST_F(ExecutionItemTest, TheChosenItemIsFramedWithTheTriangleInSightUnderIt)
{
    testfiles::WriteBytes("arrow.tga", testfiles::MakeTga32(32, 32, testfiles::Solid(0xFFFFC000u)));
    SetFlags({{14, 1}, {17, 1}, {18, 1}});
    Enter("Korvath Chamber.x", 3);
    ClickAt(175 + 128 + 40, 290); // the toy, second in the row
    device_.MutableDraws().Clear();
    Frame();
    std::vector<platform::Rect> items, bars;
    std::optional<platform::Rect> triangle;
    std::uint64_t lastItem = 0, triangleOrder = 0;
    for (const platform::SpriteDrawRecord& draw : device_.Draws().sprites) {
        const platform::Vec2 at = draw.ScreenTopLeft();
        const auto x = static_cast<std::int32_t>(at.x), y = static_cast<std::int32_t>(at.y);
        const std::int32_t width = draw.source.right - draw.source.left, height = draw.source.bottom - draw.source.top;
        if (width == 128 && y == 230) {
            items.push_back({x, y, x + 127, y + 127});
            lastItem = std::max(lastItem, draw.order);
        } else if (width == 32 && height == 32) {
            triangle = platform::Rect{x, y, x + 31, y + 31};
            triangleOrder = draw.order;
        } else if (width == 1 && height == 1) {
            bars.push_back({x, y, x, y});
        }
    }
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(triangle.has_value()) << "no triangle drawn";
    const bool covered = std::any_of(items.begin(), items.end(), [&](const platform::Rect& item) {
        return triangle->left <= item.right && item.left <= triangle->right && triangle->top <= item.bottom &&
               item.top <= triangle->bottom;
    });
    EXPECT_TRUE(!covered || triangleOrder > lastItem) << "an item hides the triangle";
    EXPECT_EQ((triangle->left + triangle->right + 1) / 2, 303 + 64) << "centred under the toy";
    EXPECT_GT(triangle->top, 357) << "under the row";
    // The frame's four bars lie just outside the toy's picture.
    ASSERT_EQ(bars.size(), 4u);
    const std::int32_t t = RectangleFrame::kThickness;
    const std::vector<std::pair<std::int32_t, std::int32_t>> corners = {
        {303 - t, 230 - t}, {303 - t, 358}, {303 - t, 230}, {431, 230}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(bars[i].left, corners[i].first) << "bar " << i;
        EXPECT_EQ(bars[i].top, corners[i].second) << "bar " << i;
    }
}

TEST_F(ExecutionItemTest, TheTeleporterIsRefusedAndTheToyTaken)
{
    // The flags are set before the camera is entered, so both items are there when the desk makes
    // its opening choice.
    SetFlags({{14, 1}, {26, 1}, {17, 2}, {18, 2}, {19, 2}});
    Enter("Korvath Chamber.x", 3);
    game_->OnKeyDown(13); // the teleporter, chosen first
    // The line is read before the list runs on, because the list ends by clearing it.
    EXPECT_EQ(Line(), ExecutionItemScript::RefusalList().front().text);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "Korvath Chamber.x");
    EXPECT_EQ(Flag(14), 1);

    // Only 14 and 26 are shown, so 26 sits in the second slot; x is 343, 40 pixels into it.
    ClickAt(175 + 128 + 40, 290);
    // This click confirms through the button what key 13 confirmed above.
    ClickAt(827, 453);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "Korvath.x");
    EXPECT_EQ(CameraId(), 1u);
    // Taking the toy turns 14 from 1 to 2, while 26 is swept to 2 with the rest and then set back
    // to 1.
    for (const auto& [key, value] : {std::pair{14, 2}, {17, 2}, {18, 2}, {19, 2}, {26, 1}})
        EXPECT_EQ(Flag(key), value) << "flag " << key;
}

TEST_F(ExecutionItemTest, ConfirmingWithNothingToChooseOnlySaysSo)
{
    Enter("Korvath Chamber.x", 3);
    ClickAt(780, 440);
    EXPECT_EQ(Line(), ExecutionItemScript::NothingChosenList().front().text);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "Korvath Chamber.x");
    EXPECT_EQ(CameraId(), 3u);

    // The knife chosen on a visit and gone by the next is not given back.
    SetFlags({{18, 1}});
    Enter("Korvath Chamber.x", 3);
    // Going to camera 1 ends the visit, so the knife's flag changes while the desk is away and the
    // next visit has to choose afresh.
    Enter("Korvath Chamber.x", 1);
    SetFlags({{18, 2}});
    Enter("Korvath Chamber.x", 3);
    ClickAt(780, 440);
    EXPECT_EQ(Line(), ExecutionItemScript::NothingChosenList().front().text);
    ASSERT_TRUE(RunUntilIdle());
    // An acceptance of the knife would have set this flag back to 1.
    EXPECT_EQ(Flag(18), 2);
}

TEST_F(ExecutionItemTest, AnItemInHandKeepsAClickFromChoosing)
{
    SetFlags({{14, 1}, {18, 1}});
    Enter("Korvath Chamber.x", 3);
    game_->SetCursorKind(18);
    ClickAt(175 + 128 + 40, 290); // the knife's slot
    // Had the click chosen the knife, confirming would play its acceptance; the refusal line shows
    // that the choice did not move.
    game_->OnKeyDown(13);
    EXPECT_EQ(Line(), ExecutionItemScript::RefusalList().front().text) << "the teleporter is still the choice";
    ASSERT_TRUE(RunUntilIdle());

    // The Confirm button shows the hot pointer, whatever was in hand.
    game_->SetCursorKind(18);
    MoveTo(790, 445);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 10);
}

} // namespace
