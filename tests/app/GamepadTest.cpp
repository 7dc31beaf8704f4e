/*
 * Plays the headless game with a controller: the tests set stick, button and connection state on
 * the platform's accumulator, and the game picks that state up when the next Frame() runs. Nothing
 * is checked until at least one frame has followed the input. The results are read from the same
 * cursor and inventory panel that mouse play uses, and the last test pulls the controller out
 * while input is still held.
 */
#include <gtest/gtest.h>

#include "inventory/Inventory.h"
#include "menus/PlayFixture.h"

namespace {

using platform::GamepadButton;
using roomfiles::PlayRooms;

// A controller fed through the headless platform, as the window feeds it from SDL.
class GamepadTest : public playtest::PlayTest {
protected:
    platform::GamepadAccumulator& Pad() { return platform_.Gamepad(); }
    void Tap(GamepadButton button)
    {
        // Press and release each get a frame of their own, so the game sees the button down before
        // it sees it up.
        Pad().SetButton(button, true);
        Frame();
        Pad().SetButton(button, false);
        Frame();
    }
    // Leans the stick until the cursor is inside the rectangle; false if it never gets there.
    bool SteerInto(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    {
        const Cursor& cursor = *game_->GetCursor();
        // The bound turns a cursor that never arrives into a false result instead of an endless
        // loop.
        for (int frame = 0; frame < 600; ++frame) {
            const std::int32_t x = cursor.GetX(), y = cursor.GetY();
            if (x > left && x < right && y > top && y < bottom) {
                // Centring both axes and running a frame leaves the cursor at rest, so callers can
                // read its position and rely on it.
                Pad().SetLeftAxis(false, 0);
                Pad().SetLeftAxis(true, 0);
                Frame();
                return true;
            }
            const std::int32_t aimX = (left + right) / 2, aimY = (top + bottom) / 2;
            // Each axis heads for the middle independently and is centred once its coordinate
            // matches. With left 100 and right 201 the aim is 150, so a cursor at x 150 gets 0.
            Pad().SetLeftAxis(false, static_cast<std::int16_t>(aimX > x ? 20000 : aimX < x ? -20000 : 0));
            Pad().SetLeftAxis(true, static_cast<std::int16_t>(aimY > y ? 20000 : aimY < y ? -20000 : 0));
            Frame();
        }
        return false;
    }
};

TEST_F(GamepadTest, TheStickMovesTheCursorAndAClicksWhileTheMouseStillWorks)
{
    Pad().SetConnected(true);
    const std::int32_t startX = game_->GetCursor()->GetX();
    Pad().SetLeftAxis(false, 32767);
    Frame();
    Frame();
    EXPECT_GT(game_->GetCursor()->GetX(), startX);
    Pad().SetLeftAxis(false, 0);

    ASSERT_TRUE(SteerInto(PlayRooms::kNewGameLeft, PlayRooms::kNewGameTop, PlayRooms::kNewGameRight,
                          PlayRooms::kNewGameBottom));
    const std::int32_t x = game_->GetCursor()->GetX();
    // The stick is already centred here, so these 5 pixels are the only movement in the frame.
    platform_.MoveMouse(5, 0);
    Frame();
    EXPECT_EQ(game_->GetCursor()->GetX(), x + 5) << "the mouse moves the same cursor";

    Tap(GamepadButton::A);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "Lab.x") << "A clicked the menu's New game";
}

TEST_F(GamepadTest, BIsTheRightButtonAndStartOpensAndClosesThePanel)
{
    Enter("Lab.x", 2, 300, 500);
    Pad().SetConnected(true);
    MoveTo(500, 300);
    // A kind other than 0 puts an item on the cursor, which gives the right click something to put
    // away.
    game_->SetCursorKind(11);
    Tap(GamepadButton::B);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0) << "a right click puts the item away";

    Tap(GamepadButton::Start);
    // The long frame and the one after it let the panel come to rest before its position is
    // compared.
    Frame(300);
    Frame();
    EXPECT_EQ(game_->GetInventory()->Y(), Inventory::kShownY);
    Tap(GamepadButton::Start);
    // Opening and closing the panel must leave the cursor where MoveTo() put it.
    EXPECT_EQ(game_->GetCursor()->GetX(), 500);
    EXPECT_EQ(game_->GetCursor()->GetY(), 300);
    Frame(300);
    Frame();
    EXPECT_EQ(game_->GetInventory()->Y(), Inventory::kHiddenY);
}

TEST_F(GamepadTest, APulledOutControllerLeavesNothingHeld)
{
    Pad().SetConnected(true);
    Pad().SetLeftAxis(false, 32767);
    Pad().SetButton(GamepadButton::A, true);
    Frame();
    // The stick is still at full lean and A is still down; no release is ever fed in.
    Pad().SetConnected(false);
    Frame();
    // The position is taken one frame after the disconnect, so the comparison covers a frame that
    // starts with the controller already gone.
    const std::int32_t x = game_->GetCursor()->GetX();
    Frame();
    EXPECT_EQ(game_->GetCursor()->GetX(), x);
    EXPECT_FALSE(game_->GetCursor()->IsButtonDown(0));
}

} // namespace
