/*
 * Writes two small room files, starts the game in the first and checks the commands that reach
 * into a room: leaving it from one of its own lists, flags that switch its regions, and camera
 * changes that may move the player. The files have to exist before the game starts, because it
 * loads GUI.X as its opening room. After that each test plays a list and reads the result from the
 * game's current room, flags and player.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/GameFixture.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "model/Character.h"
#include "room/CameraView.h"
#include "room/Region.h"
#include "room/Room.h"
#include "room/RoomData.h"
#include "room/RoomFiles.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

using platform::XOutputObject;

constexpr std::uint32_t kGuardKey = 30;

// The game started in a menu room written by the test. Its camera 1 has a region whose list
// leaves for a second room and then goes on; camera 3 has a region that needs flag 30 = 1.
class SequencePlayerRoomTest : public gametest::GameTest {
protected:
    void SetUp() override
    {
        namespace rf = roomfiles;
        testfiles::WriteBytes("one.dds",
                              testfiles::MakeDds(4, 2, testfiles::DdsKind::X8R8G8B8, testfiles::Solid(0xFF102030u)));

        // A region's children are added before it is moved into its camera, and the camera's
        // before it is moved into the room; the moved-from objects are not used again.
        XOutputObject exit = rf::Region(10, 10, 100, 100, 10);
        // The first number of each command is its type: 8 changes to camera 1 of Second.x at point
        // 300, 400, 11 shows a line, 1 waits 100 ms and 7 sets flag 40 to 1. Everything after the
        // first command therefore runs in the other room.
        exit.AddChild(
            rf::List("D3DX_ACTIONLIST", {rf::Command(8, "Second.x", 1, 300, 400), rf::Command(11, "after the change"),
                                         rf::Command(1, "", 100), rf::Command(7, "", 40, 1)}));
        XOutputObject one = rf::Camera(1, "one.dds");
        one.AddChild(rf::List("D3DX_REGIONLIST", {std::move(exit)}));
        XOutputObject guarded = rf::Region(10, 10, 100, 100, 10);
        // No flag 30 exists at the start, so the region begins disabled.
        guarded.AddChild(rf::List("D3DX_CONDITIONS", {rf::Condition(kGuardKey, 1)}));
        XOutputObject three = rf::Camera(3, "one.dds");
        three.AddChild(rf::List("D3DX_REGIONLIST", {std::move(guarded)}));
        XOutputObject menu = rf::RoomInfo("GUI.X", "", 0, 1);
        // The extra 1 marks camera 2 as the one without the player, which the camera switch test
        // relies on.
        menu.AddChild(rf::List("D3DX_CAMERALIST", {std::move(one), rf::Camera(2, "one.dds", 1), std::move(three)}));
        rf::WriteFile("GUI.X", rf::TextForm({menu}));

        XOutputObject second = rf::RoomInfo("Second.x", "", 0, 2);
        second.AddChild(rf::List("D3DX_CAMERALIST", {rf::Camera(1, "one.dds")}));
        rf::WriteFile("Second.x", rf::TextForm({second}));

        StartGameWithData();
        for (int frame = 0; frame < 3 && !game_->GetCursor()->IsShown(); ++frame)
            Frame(1000);
        player_ = game_->GetSequencePlayer();
        ASSERT_NE(game_->GetRoom(), nullptr);
        // A room object can exist without a loaded file, so the header is checked too before the
        // tests look inside it.
        ASSERT_NE(game_->GetRoom()->Header(), nullptr) << "the menu room should have loaded";
    }

    void Play(std::initializer_list<SequenceCommand> commands)
    {
        std::vector<SequenceCommand> records(commands);
        CommandList list;
        for (const SequenceCommand& record : records)
            list.Append(&record);
        player_->Play(&list);
    }

    // Looked up anew on each call, and through the room's data, so camera 3 need not be the one
    // shown. Valid only while GUI.X is the current room: Second.x has no camera 3, and the result
    // is dereferenced unchecked.
    const Region& GuardedRegion() { return *game_->GetRoom()->Data()->FindCamera(3)->Regions()[0]; }

    SequencePlayer* player_ = nullptr;
};

TEST_F(SequencePlayerRoomTest, ARoomsOwnListLeavesTheRoomAndGoesOn)
{
    Room* menu = game_->GetRoom();
    EXPECT_EQ(menu->Header()->file, "GUI.X");
    // Both this pointer and the menu room's are dead once the list has played, so everything below
    // asks the game for its room again.
    const CommandList* exit = menu->Data()->FindCamera(1)->Regions()[0]->FirstEnabledActionList();
    ASSERT_NE(exit, nullptr);

    // The list's records belong to the menu room, which its first command destroys.
    player_->Play(exit);

    Room* second = game_->GetRoom();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->Header(), nullptr);
    EXPECT_EQ(second->Header()->file, "Second.x");
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), "after the change");
    // The list is now held by its wait, with the text already shown; flag 40 comes last and proves
    // that the list ran to its end.
    EXPECT_TRUE(player_->IsBlocked());
    Frame(100);
    EXPECT_FALSE(player_->IsRunning());
    EXPECT_TRUE(game_->GetFlags()->Holds(40, 1));
}

TEST_F(SequencePlayerRoomTest, FlagCommandsReEvaluateTheRoomsConditions)
{
    EXPECT_FALSE(GuardedRegion().IsEnabled());
    Play({{.type = CommandType::SetFlag, .p1 = kGuardKey, .p2 = 1}});
    EXPECT_TRUE(GuardedRegion().IsEnabled());
    // The condition wants the value 1 exactly, so a flag that is present with the value 2 turns
    // the region off again.
    Play({{.type = CommandType::SetFlag, .p1 = kGuardKey, .p2 = 2}});
    EXPECT_FALSE(GuardedRegion().IsEnabled());
    // The first command enables the region, so the disabled state below can only come from a new
    // evaluation after the clearing.
    Play({{.type = CommandType::SetFlag, .p1 = kGuardKey, .p2 = 1}, {.type = CommandType::ClearFlags}});
    EXPECT_FALSE(GuardedRegion().IsEnabled());
    EXPECT_EQ(game_->GetFlags()->Count(), 0);
}

TEST_F(SequencePlayerRoomTest, ASwitchWithinTheRoomPlacesThePlayerOnlyWhereTheCameraAllowsIt)
{
    const Character* vex = game_->GetPlayer();
    ASSERT_NE(vex, nullptr);
    struct Case {
        std::uint32_t camera;
        std::uint32_t shown;
        bool moved;
    };
    const Case cases[] = {
        {3, 3, true},  // an ordinary camera: the player stands under the new point
        {2, 2, false}, // a camera without the player: it stays where it was
        {9, 1, false}, // no such camera: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        // An empty file name means the current room. Each case starts from camera 1 with the
        // player under the same point, so no case depends on where the last one left him.
        Play({{.type = CommandType::ChangeRoom, .text = "", .p1 = 1, .p2 = 297, .p3 = 596}});
        ASSERT_EQ(game_->GetRoom()->CurrentCameraRecord()->cameraId, 1u);
        const platform::Vec3 before = vex->Position();
        Play({{.type = CommandType::ChangeRoom, .text = "", .p1 = c.camera, .p2 = 500, .p3 = 600}});
        EXPECT_EQ(game_->GetRoom()->CurrentCameraRecord()->cameraId, c.shown);
        const platform::Vec3 after = vex->Position();
        // Compared exactly, so even a tiny shift counts as a move in the cases that must leave him
        // in place.
        EXPECT_EQ(after.x != before.x || after.z != before.z, c.moved);
        EXPECT_EQ(after.y, 0.0f);
    }
}

} // namespace
