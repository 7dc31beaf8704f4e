/*
 * Plays mouse clicks on the inventory panel of a running game and checks the three things a click
 * can change: the kind in the cursor, the story flags and the text line. The tests set flags to
 * fill the panel, then raise it, put a kind in hand and click an item. What changes at once is
 * read straight after the click, what the started commands do only after RunUntilIdle.
 */
#include <gtest/gtest.h>

#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "menus/PlayFixture.h"

namespace {

using playtest::FlagList;

// Clicks on items in the raised panel, with or without an item in hand.
class ItemTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        Enter("Lab.x", 2);
    }
    void RaisePanel()
    {
        // The mouse near the lower edge brings the panel up, and after a frame of 300 its top
        // stands at 512. A failed ASSERT leaves only this helper, so the calling test still goes
        // on to its click.
        MoveTo(300, 760);
        Frame(300);
        ASSERT_FLOAT_EQ(game_->GetInventory()->Y(), 512.0f);
    }
    void ClickItem(std::int32_t id)
    {
        // Items() also holds the items that are not in the panel, so the id alone is not enough to
        // find one that can be clicked.
        for (const auto& item : game_->GetInventory()->Items()) {
            if (item->Id() == id && item->IsShown()) {
                MoveTo(item->X() + 64, 620);
                Click();
                return;
            }
        }
        FAIL() << "item " << id << " is not in the panel";
    }
    // With `held` in hand (0: nothing), a left click on `clicked`.
    void ClickWith(std::int32_t held, std::int32_t clicked)
    {
        RaisePanel();
        // Set after the panel is up, so the click meets exactly this kind, whatever was in hand on
        // the way.
        game_->SetCursorKind(held);
        ClickItem(clicked);
    }
    std::int32_t Held() const { return game_->GetCursor()->GetKind(); }
    std::int32_t Flag(std::int32_t key) const
    {
        // -1 stands for a flag that was never set, which keeps it apart from a flag of value 0.
        const GameFlag* flag = game_->GetFlags()->Find(key);
        return flag ? flag->GetValue() : -1;
    }
    std::string Line() const { return game_->GetTextDisplay()->GetText(); }
};

TEST_F(ItemTest, NothingInHandPicksUpAndTheSameItemStaysHeld)
{
    // An item is in the panel while the flag under its id is 1; using it up sets the flag to 2.
    SetFlags({{11, 1}, {13, 1}});
    ClickWith(0, 13);
    EXPECT_EQ(Held(), 13);
    ClickItem(13);
    EXPECT_EQ(Held(), 13);
    EXPECT_TRUE(game_->GetCursor()->IsShown()) << "no refusal";
}

// An exit arrow carried from a region onto the panel is a pointer, not an item in hand.
TEST_F(ItemTest, APointerKindCountsAsNothingInHand)
{
    SetFlags({{11, 1}});
    // The second round starts with item 11 still in hand from the first; ClickWith replaces it
    // with the pointer.
    for (std::int32_t pointer : {8, 10}) {
        ClickWith(pointer, 11);
        EXPECT_EQ(Held(), 11) << "with pointer " << pointer;
        EXPECT_TRUE(game_->GetCursor()->IsShown()) << "no refusal";
    }
}

TEST_F(ItemTest, AnotherItemInHandIsRefusedAndStaysHeld)
{
    SetFlags({{12, 1}, {13, 1}});
    ClickWith(13, 12);
    // Read before the commands have run: the refusal's text and the hidden cursor last only until
    // the game is idle.
    EXPECT_EQ(Line(), "That doesn't work");
    EXPECT_FALSE(game_->GetCursor()->IsShown());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Held(), 13);
    EXPECT_EQ(Flag(12), 1);
}

TEST_F(ItemTest, PartnersCombineEitherWayRound)
{
    const struct {
        std::int32_t held, clicked, result;
    } cases[] = {{12, 11, 13}, {11, 12, 13}, {18, 17, 19}, {17, 18, 19}};
    for (const auto& c : cases) {
        // The case before leaves its result at 1, which would keep that item in the panel and fail
        // the check of shown items below.
        game_->GetFlags()->Clear();
        SetFlags({{c.held, 1}, {c.clicked, 1}});
        ClickWith(c.held, c.clicked);
        // The hand is empty from the click on, while the flags are checked once the commands have
        // run.
        EXPECT_EQ(Held(), 0) << c.held << " on " << c.clicked;
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Flag(c.held), 2);
        EXPECT_EQ(Flag(c.clicked), 2);
        EXPECT_EQ(Flag(c.result), 1);
        ASSERT_EQ(game_->GetInventory()->Items().size(), 10u);
        for (const auto& item : game_->GetInventory()->Items())
            EXPECT_EQ(item->IsShown(), item->Id() == c.result) << "item " << item->Id();
    }
}

TEST_F(ItemTest, TheDollGivesUpTheTeleporterOnlyInTheExecutionZone)
{
    SetFlags({{26, 1}, {13, 1}});
    ClickWith(13, 26);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(26), 1) << "refused in the lab";
    EXPECT_EQ(Held(), 13);
    ClickWith(0, 26);
    EXPECT_EQ(Held(), 26) << "picked up in the lab";

    Enter("Korvath.x", 1);
    // Puts 13 in hand in place of the 26 picked up just before; both flags are still 1, since the
    // refusal used nothing up.
    ClickWith(13, 26);
    EXPECT_EQ(Held(), 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Flag(26), 2);
    EXPECT_EQ(Flag(14), 1);
}

TEST_F(ItemTest, ARightClickDropsTheItemWithoutTouchingThePanel)
{
    SetFlags({{11, 1}});
    ClickWith(0, 11);
    // At y 300 the mouse is above the panel's top of 512, so the right click meets no item.
    MoveTo(400, 300);
    Click(1);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Flag(11), 1);
}

} // namespace
