/*
 * Drives the game with mouse moves and clicks in a one-camera menu room and checks where the
 * player walks, which cursor shows and which list plays. SetUp writes GUI.X, starts the game and
 * waits for the cursor, since the tests click at once. Walks are then stepped frame by frame until
 * the player stands still.
 */
#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "model/Character.h"
#include "room/RoomFiles.h"
#include "sequence/SequencePlayer.h"

namespace {

using platform::XOutputObject;

// A menu room whose one camera has a wall in the middle of the floor, two waypoints around its
// top and a hot spot in the upper left corner.
class NavGameTest : public gametest::GameTest {
protected:
    static constexpr const char* kLine = "A poster of the colony's founders.";

    void SetUp() override
    {
        gametest::WriteGameData();
        XOutputObject region = roomfiles::Region(100, 50, 300, 250, 9);
        region.AddChild(roomfiles::List("D3DX_ACTIONLIST", {roomfiles::Command(11, kLine, 255, 255, 255)}));
        XOutputObject camera = roomfiles::Camera(1, "none.dds");
        camera.AddChild(roomfiles::List("D3DX_OBSTACLELIST", {roomfiles::Obstacle(450, 400, 650, 600)}));
        camera.AddChild(roomfiles::List(
            "D3DX_WAYPOINTLIST", {roomfiles::Waypoint(350, 420, 1, {2}), roomfiles::Waypoint(650, 420, 2, {1})}));
        camera.AddChild(roomfiles::List("D3DX_REGIONLIST", {std::move(region)}));
        XOutputObject room = roomfiles::RoomInfo("GUI.X", "", 0, 9);
        room.AddChild(roomfiles::List("D3DX_CAMERALIST", {std::move(camera)}));
        roomfiles::WriteFile("GUI.X", roomfiles::TextForm({std::move(room)}));
        StartGame();
        // Gives the fade at most 25 frames of 100 and stops early once the cursor appears.
        for (int i = 0; i < 25 && !game_->GetCursor()->IsShown(); ++i)
            Frame(100);
        ASSERT_TRUE(game_->GetCursor()->IsShown()) << "the opening fade is over";
    }

    // Steps until the walk ends and returns the player's screen position. The limit of 400 frames
    // makes an endless walk a failure and not a hang.
    Point2 WalkToTheEnd()
    {
        for (int i = 0; i < 400 && game_->GetPlayer()->IsWalking(); ++i)
            Frame(100);
        EXPECT_FALSE(game_->GetPlayer()->IsWalking());
        Point2 at;
        game_->GetPlayer()->GetScreenPosition(&at);
        return at;
    }
};

TEST_F(NavGameTest, ClickingTheFloorWalksAroundTheWall)
{
    MoveTo(700, 600);
    Click();
    ASSERT_TRUE(game_->GetPlayer()->IsWalking());
    ASSERT_NE(game_->GetPlayer()->Path(), nullptr);
    EXPECT_GE(game_->GetPlayer()->Path()->Count(), 2) << "the way leads over the waypoints";
    Point2 at = WalkToTheEnd();
    EXPECT_NEAR(at.x, 700.0f, 2.0f);
    EXPECT_NEAR(at.y, 600.0f, 2.0f);
}

// The wall spans x 400 to 600 and y 450 to 650. The click at 405,640 is 5 pixels from its left
// side and 10 from its bottom, so the left wins and the goal is x 400 - 6 = 394 with y unchanged.
TEST_F(NavGameTest, ClickingTheWallWalksToTheNearestFreeSpotBesideIt)
{
    // Nearer the wall's left side than its bottom: the spot 6 pixels left of it.
    MoveTo(405, 640);
    Click();
    Point2 at = WalkToTheEnd();
    EXPECT_NEAR(at.x, 394.0f, 2.0f);
    EXPECT_NEAR(at.y, 640.0f, 2.0f);
}

TEST_F(NavGameTest, HoveringAHotSpotShowsItsCursorAndClickingPlaysItsList)
{
    MoveTo(150, 200);
    // Kind 9 is the last argument of the region in SetUp, which covers x 50 to 250 and y 100 to
    // 300; the later move to y 400 leaves it.
    EXPECT_EQ(game_->GetCursor()->GetKind(), 9);
    Click();
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), kLine);
    EXPECT_FALSE(game_->GetPlayer()->IsWalking());
    MoveTo(150, 400);
    EXPECT_EQ(game_->GetCursor()->GetKind(), 0);
}

} // namespace

namespace {

TEST_F(NavGameTest, TheClickThatSkipsAListsLastLineIsSpentOnTheSkip)
{
    // The mouse rests on free floor, so a click that was not used up by the skip would start a
    // walk.
    MoveTo(700, 600);
    const SequenceCommand line[] = {
        {.type = CommandType::ShowText, .text = kLine, .p1 = 255, .p2 = 255, .p3 = 255},
        {.type = CommandType::Wait, .p1 = 5000, .p5 = 1},
    };
    // Held over a few frames as a hand clicks, and pressed and released between two reads.
    for (const int heldFrames : {4, 0}) {
        SCOPED_TRACE(heldFrames);
        game_->GetSequencePlayer()->PlayCommands(line);
        Frame();
        ASSERT_FALSE(game_->GetCursor()->IsShown());
        // With 0 held frames the button goes down and up before the next Frame, so the press must
        // be noticed although no frame sees it held.
        platform_.SetButton(0, true);
        for (int i = 0; i < heldFrames; ++i)
            Frame();
        platform_.SetButton(0, false);
        Frame();
        Frame();
        ASSERT_TRUE(game_->GetCursor()->IsShown()) << "the list has ended";
        EXPECT_FALSE(game_->GetPlayer()->IsWalking());
    }
    // Shows that the floor under the mouse can be walked to, so the standing still above was the
    // skip's doing.
    Click();
    EXPECT_TRUE(game_->GetPlayer()->IsWalking()) << "the next click walks";
}

} // namespace
