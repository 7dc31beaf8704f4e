#include <gtest/gtest.h>

#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "menus/Button.h"
#include "menus/PlayFixture.h"
#include "model/Character.h"

namespace {

using gametest::PanelData;

class InventoryTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        Enter("Lab.x", 2, 300, 500);
    }
    Inventory& Panel() { return *game_->GetInventory(); }
    std::uint32_t Pixel(std::int32_t x, std::int32_t y)
    {
        return device_.ReadBackBuffer()[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)] | 0xFF000000u;
    }
    // The top of every blended sprite drawn in the last frame (the panel and the items), in order.
    std::vector<float> SpriteTops()
    {
        std::vector<float> tops;
        for (const auto& sprite : device_.Draws().sprites)
            if (sprite.blend.enabled) tops.push_back(sprite.ScreenTopLeft().y);
        return tops;
    }
    // The x of every shown item, in panel order, as (id, x).
    std::vector<std::pair<std::int32_t, std::int32_t>> Shown()
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> shown;
        for (const auto& item : Panel().Items())
            if (item->IsShown()) shown.emplace_back(item->Id(), item->X());
        return shown;
    }
};

TEST_F(InventoryTest, SlidesOnePixelPerMillisecondAndTurnsBackAtOnce)
{
    const struct {
        std::int32_t moveToY; // 0: no move, only time passes
        platform::Milliseconds ms;
        float y;
    } steps[] = {
        {751, 0, 750.0f}, // the slide starts in the frame of the move
        {0, 100, 650.0f},
        {0, 100, 550.0f},
        {0, 100, 512.0f},
        {0, 16, 512.0f},
        {400, 0, 512.0f}, // above the panel: back down
        // On the panel again while it slides down: up from where the clock has it (the move's
        // frame is 16 ms on from the last drawn one).
        {0, 60, 572.0f},
        {700, 0, 588.0f},
        {0, 40, 548.0f},
        {0, 1000, 512.0f},
    };
    for (const auto& step : steps) {
        if (step.moveToY != 0) MoveTo(400, step.moveToY);
        if (step.ms != 0) Frame(step.ms);
        EXPECT_FLOAT_EQ(Panel().Y(), step.y) << "after moving to " << step.moveToY << " and " << step.ms << " ms";
    }
}

TEST_F(InventoryTest, TheTopRowOfThePanelStillBelongsToTheRoom)
{
    MoveTo(400, 750);
    EXPECT_EQ(Panel().SlideState(), Inventory::Slide::None);
    MoveTo(400, 751);
    EXPECT_EQ(Panel().SlideState(), Inventory::Slide::Showing);
}

// An arrow the room showed just above the panel must not ride onto it: over the panel the
// cursor is the plain pointer, unless an item is in hand.
TEST_F(InventoryTest, OverThePanelTheRoomsArrowGivesWayButAnItemInHandStays)
{
    for (const auto& [kind, over] : {std::pair{8, 0}, std::pair{3, 0}, std::pair{0, 0}, std::pair{13, 13}}) {
        MoveTo(600, 400);
        Frame(1000);
        game_->SetCursorKind(kind);
        MoveTo(600, 760);
        EXPECT_EQ(game_->GetCursor()->GetKind(), over) << "kind " << kind;
    }
}

TEST_F(InventoryTest, AClickOnThePanelNeverReachesTheRoom)
{
    MoveTo(600, 760);
    Click();
    EXPECT_FALSE(game_->GetPlayer()->IsWalking()) << "the panel took the click";
    MoveTo(600, 400);
    Frame(500);
    ASSERT_FLOAT_EQ(Panel().Y(), 750.0f);
    MoveTo(600, 700);
    Click();
    EXPECT_TRUE(game_->GetPlayer()->IsWalking()) << "a click above the panel walks";
}

// While a list plays the cursor is hidden and the panel is not drawn; it must still have gone
// down by the time the cursor is back, or the first click after the list lands on a panel
// nobody sees.
TEST_F(InventoryTest, ThePanelGoesDownWhileTheCursorIsHidden)
{
    MoveTo(600, 760);
    Frame(1000);
    ASSERT_FLOAT_EQ(Panel().Y(), 512.0f);
    MoveTo(600, 400);
    Frame(16);
    ASSERT_FLOAT_EQ(Panel().Y(), 528.0f);
    game_->GetCursor()->Show(false);
    Frame(1000);
    game_->GetCursor()->Show(true);
    MoveTo(600, 700);
    Click();
    EXPECT_TRUE(game_->GetPlayer()->IsWalking()) << "the click went to the panel";
    EXPECT_FLOAT_EQ(Panel().Y(), 750.0f);
}

// An ending or the save screen turns the panel off while it is up; whatever comes next (the
// same game, a new one) starts with it down, the bottom of the view the room's.
TEST_F(InventoryTest, APanelTurnedOffWhileUpComesBackDown)
{
    MoveTo(600, 760);
    Frame(1000);
    ASSERT_FLOAT_EQ(Panel().Y(), 512.0f);
    game_->SetInventoryEnabled(false);
    MoveTo(600, 400);
    game_->SetInventoryEnabled(true);
    EXPECT_FLOAT_EQ(Panel().Y(), 750.0f);
    MoveTo(600, 700);
    Click();
    EXPECT_TRUE(game_->GetPlayer()->IsWalking()) << "the panel took a click above its band";
}

TEST_F(InventoryTest, OwnedItemsSitInTableOrderWithoutGaps)
{
    const struct {
        playtest::FlagList flags;
        std::vector<std::pair<std::int32_t, std::int32_t>> shown;
    } cases[] = {
        {{{13, 1}}, {{13, 100}}},
        {{{11, 1}, {12, 1}}, {{11, 100}, {12, 228}, {13, 356}}},
        {{{12, 2}}, {{11, 100}, {13, 228}}},
        {{{26, 1}, {15, 1}, {16, 0}}, {{11, 100}, {13, 228}, {15, 356}, {26, 484}}},
        {{{17, 1}, {18, 1}, {19, 1}}, {{11, 100}, {13, 228}, {15, 356}, {17, 484}, {18, 612}, {19, 740}, {26, 868}}},
    };
    for (const auto& c : cases) {
        SetFlags(c.flags);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(InventoryTest, ButtonsAndItemsAreDrawnOnlyWhileThePanelIsUp)
{
    SetFlags({{11, 1}});
    Frame();
    EXPECT_EQ(SpriteTops(), std::vector<float>{750.0f}) << "only the panel's top shows at rest";
    EXPECT_EQ(Pixel(760, 758), roomfiles::PlayRooms::kLabColour) << "no button";
    MoveTo(300, 760);
    Frame(300);
    EXPECT_EQ(Pixel(760, 550), PanelData::ButtonColour(0, false));
    EXPECT_EQ(Pixel(760, 610), PanelData::ButtonColour(1, false));
    EXPECT_EQ(Pixel(760, 670), PanelData::ButtonColour(2, false));
    EXPECT_EQ(SpriteTops(), (std::vector<float>{512.0f, 562.0f})) << "the panel, then the cans";

    PlayAndFinish({{.type = CommandType::HideSaveButton}});
    MoveTo(300, 760);
    Frame(300);
    EXPECT_NE(Pixel(760, 550), PanelData::ButtonColour(0, false)) << "a hidden Save button is not drawn";
    EXPECT_EQ(Pixel(760, 610), PanelData::ButtonColour(1, false)) << "Load keeps its place";
    MoveTo(760, 550);
    Click();
    EXPECT_FALSE(Panel().GetSaveButton()->IsHovered());
    EXPECT_EQ(RoomFile(), "Lab.x") << "nor does it take a click";
}

TEST_F(InventoryTest, AButtonIncludesItsRightAndBottomEdgesAndAnyButtonClicks)
{
    MoveTo(300, 760);
    Frame(300);
    MoveTo(850, 587);
    EXPECT_TRUE(Panel().GetSaveButton()->IsHovered());
    Frame();
    EXPECT_EQ(Pixel(800, 560), PanelData::ButtonColour(0, true)) << "the hover image";
    MoveTo(851, 587);
    EXPECT_FALSE(Panel().GetSaveButton()->IsHovered());
    MoveTo(850, 587);
    Click(1);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "GUI.X");
    EXPECT_EQ(CameraId(), 6u);
}

} // namespace
