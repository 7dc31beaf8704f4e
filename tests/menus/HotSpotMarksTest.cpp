/*
 * Checks what is drawn over the scene to help the player find things: rings on hot spots and
 * frames around the button or slot under the cursor. The tests send keys, mouse moves or
 * controller input, let the game draw, and read the sprites back from the headless device's log.
 * Rings and frames are told from other sprites by their colour alone. The ring tests start in a
 * small room written to disk by the fixture, the frame tests in the main menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "menus/PlayFixture.h"
#include "menus/SlotScreen.h"
#include "platform/headless/DrawLog.h"
#include "room/HotSpotMarks.h"
#include "room/Room.h"

namespace {

using roomfiles::Condition;
using roomfiles::List;

// Where a ring's centre was drawn, and whether it was an exit's.
using MarkSeen = std::tuple<int, int, bool>;

class HotSpotMarksTest : public playtest::PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // An exit on the left, a thing to look at, and one whose condition keeps it off.
        platform::XOutputObject camera = roomfiles::Camera(1, "Lab.dds");
        platform::XOutputObject hidden = roomfiles::Region(600, 600, 700, 800, 9);
        // Keeps the region off until flag 40 is 1.
        hidden.AddChild(List("D3DX_CONDITIONS", {Condition(40, 1)}));
        // The numbers run top, left, bottom, right, then the kind: 300, 0, 500, 100 is a strip on
        // the left with its centre at 50,400. Kind 6 is marked as an exit, 9 as a thing.
        camera.AddChild(List("D3DX_REGIONLIST", {roomfiles::Region(300, 0, 500, 100, 6),
                                                 roomfiles::Region(100, 200, 301, 401, 9), std::move(hidden)}));
        platform::XOutputObject info = roomfiles::RoomInfo("Spots.x", "", 0, 4);
        info.AddChild(List("D3DX_CAMERALIST", {std::move(camera)}));
        // The file has to be there before Enter loads it.
        roomfiles::WriteFile("Spots.x", roomfiles::TextForm({std::move(info)}));
        Enter("Spots.x", 1);
    }
    std::vector<MarkSeen> MarksDrawn() const
    {
        std::vector<MarkSeen> marks;
        // Distance from a ring's top left corner to its middle pixel, which turns the logged
        // corner back into a centre.
        constexpr float half = (HotSpotMarks::kSize - 1) / 2.0f;
        for (const platform::SpriteDrawRecord& sprite : device_.Draws().sprites) {
            if (sprite.colour != HotSpotMarks::kThingColour && sprite.colour != HotSpotMarks::kExitColour) continue;
            const platform::Vec2 corner = sprite.ScreenTopLeft();
            marks.emplace_back(static_cast<int>(corner.x + half), static_cast<int>(corner.y + half),
                               sprite.colour == HotSpotMarks::kExitColour);
        }
        // Sorted by x, then y, so the expected lists do not depend on the order of drawing.
        std::sort(marks.begin(), marks.end());
        return marks;
    }
};

TEST_F(HotSpotMarksTest, RingsMarkEveryEnabledRegionsCentreOnlyWhileSpaceIsHeld)
{
    Frame();
    EXPECT_TRUE(MarksDrawn().empty());

    game_->OnKeyDown(platform::kKeySpace);
    Frame();
    // The second region spans 200 to 401 across and 100 to 301 down; its centre of 300.5,200.5 is
    // seen as 300,200.
    const std::vector<MarkSeen> expected = {{50, 400, true}, {300, 200, false}};
    EXPECT_EQ(MarksDrawn(), expected);
    Frame(2000);
    EXPECT_EQ(MarksDrawn(), expected) << "held, they stay";

    SetFlags({{40, 1}});
    Frame();
    EXPECT_EQ(MarksDrawn().size(), 3u) << "a region its condition turns on is marked too";

    game_->OnKeyUp(platform::kKeySpace);
    Frame();
    EXPECT_TRUE(MarksDrawn().empty());
}

TEST_F(HotSpotMarksTest, AControllersShoulderButtonHoldsTheRingsAndFocusLossDropsSpace)
{
    platform_.Gamepad().SetConnected(true);
    platform_.Gamepad().SetButton(platform::GamepadButton::Shoulder, true);
    Frame();
    // Two and not three, since flag 40 is not set in this test.
    EXPECT_EQ(MarksDrawn().size(), 2u);
    platform_.Gamepad().SetButton(platform::GamepadButton::Shoulder, false);
    Frame();
    EXPECT_TRUE(MarksDrawn().empty());

    game_->OnKeyDown(platform::kKeySpace);
    // No key release follows; losing the focus alone has to end the hold.
    game_->OnFocusLost();
    Frame();
    EXPECT_TRUE(MarksDrawn().empty()) << "a release the window never saw does not hold them";
}

TEST_F(HotSpotMarksTest, TheAreasScriptsTestAreMarkedTheirWayBackAsAnExit)
{
    // The save screen: four slots and the way back, none of them a region of the room.
    MoveTo(400, 760);
    Frame(300);
    // The raised panel's top is at 512, so this is 55 below it, on the button that leads to the
    // save screen.
    MoveTo(800, 512 + 35 + 20);
    Click();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(CameraId(), 6u);
    game_->OnKeyDown(platform::kKeySpace);
    Frame();
    // The way back comes first only because of the sorting by x. The slots stand in two columns,
    // at 337 and 712, and two rows, at 284 and 464.
    const std::vector<MarkSeen> expected = {
        {275, 642, true}, {337, 284, false}, {337, 464, false}, {712, 284, false}, {712, 464, false}};
    EXPECT_EQ(MarksDrawn(), expected);
}

} // namespace

namespace {

// The hover frames drawn this frame: sprites in the hover colour of the menu or the slots.
std::size_t FrameBars(const platform::DrawLog& draws, std::uint32_t colour)
{
    return static_cast<std::size_t>(std::count_if(
        draws.sprites.begin(), draws.sprites.end(), [&](const auto& sprite) { return sprite.colour == colour; }));
}

class MenuHoverTest : public playtest::PlayTest {};

TEST_F(MenuHoverTest, TheMenuButtonAndTheSlotUnderTheCursorAreFramed)
{
    // Over no button. MoveTo is enough to have the picture drawn anew, so no Frame is needed
    // before the log is read.
    MoveTo(50, 50);
    EXPECT_EQ(FrameBars(device_.Draws(), Room::kMenuHoverColour), 0u);
    MoveTo(250, 200);
    // One hovered button gives four sprites, one for each side of its frame.
    EXPECT_EQ(FrameBars(device_.Draws(), Room::kMenuHoverColour), 4u) << "New game is framed";
    // The frame's top bar is the first sprite drawn, and its corner lies 3 outside the button to
    // the left and above. It is read before the next move draws again.
    const platform::SpriteDrawRecord& top = device_.Draws().sprites.front();
    EXPECT_EQ(top.ScreenTopLeft().x, roomfiles::PlayRooms::kNewGameLeft - 3.0f);
    EXPECT_EQ(top.ScreenTopLeft().y, roomfiles::PlayRooms::kNewGameTop - 3.0f);

    Enter("Lab.x", 2);
    MoveTo(400, 760);
    Frame(300);
    MoveTo(800, 512 + 35 + 20);
    Click();
    ASSERT_TRUE(RunUntilIdle());
    // Inside the first slot, whose centre is at 337,284.
    MoveTo(300, 250);
    EXPECT_EQ(FrameBars(device_.Draws(), SlotScreen::kHoverColour), 4u) << "the save screen's first slot";
}

} // namespace
