/*
 * Plays rooms built from contradictory records, and tries doors whose target room cannot be shown.
 * Both suites write Bad.x into the working directory, enter a room through the play fixture, then
 * move and click the mouse and run the game until it is idle. The tables supply the cases and
 * CaseName turns their descriptions into test names. The files have to be on disk before Enter or
 * the door reads them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "input/TextDisplay.h"
#include "menus/PlayFixture.h"
#include "model/Character.h"

namespace {

using platform::XOutputObject;
using roomfiles::Camera;
using roomfiles::Command;
using roomfiles::List;

// The largest DWORD, which is also -1 when read as a signed 32-bit number, so one value tries both
// the too large and the negative path.
constexpr std::uint32_t kHuge = 0xFFFFFFFFu;

// A room file whose records are each well formed but together make no sense, as a damaged or
// hand-edited file can: the reader takes them, and playing the room must not crash or hang.
struct DamagedRoom {
    const char* name;
    // Builds a new tree per call, when the test runs and not while the table is set up, so the
    // result can be moved straight into the camera list.
    std::function<std::vector<XOutputObject>()> cameras;
};

// Takes both arguments by value and hands the camera back, so a camera with its lists can be
// written as one expression inside the table.
XOutputObject WithChildren(XOutputObject camera, std::vector<XOutputObject> lists)
{
    for (XOutputObject& list : lists)
        camera.AddChild(std::move(list));
    return camera;
}

// The order is top, left, bottom, right: Wall(0, 450, 700, 470) is a strip 20 pixels wide that
// reaches from the top of the screen down to y 700.
XOutputObject Wall(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right)
{
    return List("D3DX_OBSTACLELIST", {roomfiles::Obstacle(top, left, bottom, right)});
}

// A hot spot over the upper left of the screen whose one list runs the commands.
XOutputObject HotSpot(std::vector<XOutputObject> commands)
{
    // Spans x 100 to 400 and y 100 to 300, so the clicks at 200,200 in both tests land inside it.
    XOutputObject region = roomfiles::Region(100, 100, 300, 400, 10);
    region.AddChild(List("D3DX_ACTIONLIST", std::move(commands)));
    return List("D3DX_REGIONLIST", {std::move(region)});
}

const DamagedRoom kRooms[] = {
    {"camera ids that repeat",
     [] {
         return std::vector{Camera(1, "Lab.dds"), Camera(1, "Lab.dds")};
     }},
    {"a camera without a background",
     [] {
         return std::vector{Camera(1, "")};
     }},
    {"no camera with the id entered",
     [] {
         // The test enters camera 1, and this room has only camera 5.
         return std::vector{Camera(5, "Lab.dds")};
     }},
    {"waypoints that repeat, point nowhere and link in a cycle",
     [] {
         using roomfiles::Waypoint;
         // Id 1 appears twice, link 99 has no waypoint, the second 1 links to itself, and 2 to 3
         // to 1 to 2 is a cycle. The waypoints lie at y 720 to 750, below the wall's end at 700,
         // where a way round it would pass.
         return std::vector{
             WithChildren(Camera(1, "Lab.dds"),
                          {Wall(0, 450, 700, 470),
                           List("D3DX_WAYPOINTLIST", {Waypoint(400, 720, 1, {2, 99}), Waypoint(500, 720, 1, {1}),
                                                      Waypoint(520, 740, 2, {3}), Waypoint(460, 750, 3, {1, 2, 3})})})};
     }},
    {"obstacles with their corners swapped",
     [] {
         return std::vector{WithChildren(Camera(1, "Lab.dds"), {Wall(700, 470, 0, 450), Wall(kHuge, 0, 0, 0)})};
     }},
    {"hot spot lists with unknown commands and absurd parameters",
     [] {
         return std::vector{WithChildren(
             Camera(1, "Lab.dds"),
             {HotSpot({Command(9999, "what", kHuge, kHuge, kHuge, kHuge, kHuge), Command(7, "", kHuge, kHuge),
                       Command(7, "", 0x80000000u, 0x7FFFFFFFu), Command(3, "", kHuge, 1), Command(5, "", kHuge),
                       Command(6, "", kHuge, kHuge), Command(0, "", 0, kHuge, kHuge), Command(2, "", 0, kHuge, kHuge),
                       Command(11, "A line in no colour.", kHuge, kHuge, kHuge), Command(13, "", kHuge),
                       Command(12, "", kHuge, kHuge, kHuge, kHuge, kHuge), Command(8, "", kHuge, kHuge, kHuge),
                       Command(13, "", 0)})})};
     }},
};

class DamagedRoomTest : public playtest::PlayTest, public testing::WithParamInterface<DamagedRoom> {};

TEST_P(DamagedRoomTest, PlaysWithoutCrashOrHang)
{
    XOutputObject info = roomfiles::RoomInfo("Bad.x", "", 0, 3);
    info.AddChild(List("D3DX_CAMERALIST", GetParam().cameras()));
    roomfiles::WriteFile("Bad.x", roomfiles::TextForm({std::move(info)}));

    // Complaints about the bad records are expected here, so they are caught and then dropped;
    // only survival is checked.
    testing::internal::CaptureStderr();
    Enter("Bad.x", 1);
    // The first point is in the hot spot, the second is to the right of the wall at x 450 to 470,
    // and the third is below its lower end.
    for (const auto& [x, y] : std::vector<std::pair<std::int32_t, std::int32_t>>{{200, 200}, {700, 400}, {300, 720}}) {
        MoveTo(x, y);
        Click();
        ASSERT_TRUE(RunUntilIdle()) << "after a click at " << x << "," << y;
        // Sixty more frames of 50 after the game is idle let anything the click started late show
        // itself before the next click.
        for (int frame = 0; frame < 60; ++frame)
            Frame(50);
    }
    testing::internal::GetCapturedStderr();
    // The cursor is hidden while a command list runs, so seeing it means that control has come
    // back to the player.
    EXPECT_TRUE(game_->GetCursor()->IsShown());
}

// A case's name as a test's: its letters and digits.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    // Test names may hold no spaces or punctuation, so "camera ids that repeat" becomes
    // "cameraidsthatrepeat". Two cases that differ only in the dropped characters would clash. The
    // cast is needed because isalnum is undefined for negative char values.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, DamagedRoomTest, testing::ValuesIn(kRooms), CaseName<DamagedRoom>);

// A door (a hot spot's list) into a room that cannot be shown.
struct ShutDoor {
    const char* name;
    const char* roomFile; // what Bad.x holds; none when null
};

const ShutDoor kShutDoors[] = {
    {"a missing room file", nullptr},
    {"a broken room file", "xof 0303txt 0032\nD3DX_ROOMINFO { this is not a room"},
    {"a room without the camera", ""},
};

class ShutDoorTest : public playtest::PlayTest, public testing::WithParamInterface<ShutDoor> {};

// Refused before the old room goes: the player stays where he was, is told once on stderr and
// once on screen, the rest of the door's list (the story going on) does not run, and the panel
// still takes him to the menu.
TEST_P(ShutDoorTest, LeavesThePlayerWhereHeWas)
{
    if (GetParam().roomFile == nullptr) {
        // Another case may have left a Bad.x behind; removing a file that does not exist is no
        // error.
        std::filesystem::remove("Bad.x");
    } else if (*GetParam().roomFile != '\0') {
        std::ofstream("Bad.x", std::ios::binary) << GetParam().roomFile;
    } else {
        // A well formed room that has only camera 5, while the door below asks for camera 1.
        XOutputObject info = roomfiles::RoomInfo("Bad.x", "", 0, 3);
        info.AddChild(List("D3DX_CAMERALIST", {Camera(5, "Lab.dds")}));
        roomfiles::WriteFile("Bad.x", roomfiles::TextForm({std::move(info)}));
    }
    // Command 8 is the door, into camera 1 of Bad.x at 300,500. Command 7 stands after it so that
    // a missing flag 77 proves the list stopped there.
    XOutputObject info = roomfiles::RoomInfo("Door.x", "", 0, 2);
    info.AddChild(List(
        "D3DX_CAMERALIST",
        {WithChildren(Camera(1, "Lab.dds"), {HotSpot({Command(9, "", 0, 0, 0, 100), Command(8, "Bad.x", 1, 300, 500),
                                                      Command(10, "", 0, 0, 0, 100), Command(7, "", 77, 1)})})}));
    roomfiles::WriteFile("Door.x", roomfiles::TextForm({std::move(info)}));
    Enter("Door.x", 1, 600, 600);
    const platform::Vec3 standing = game_->GetPlayer()->Position();

    // Capturing starts after Enter, so the count of one line below covers the door alone.
    testing::internal::CaptureStderr();
    MoveTo(200, 200);
    Click();
    ASSERT_TRUE(RunUntilIdle());
    const std::string errors = testing::internal::GetCapturedStderr();

    ASSERT_NE(game_->GetRoom()->Header(), nullptr) << "a room with nothing in it";
    EXPECT_EQ(RoomFile(), "Door.x");
    EXPECT_EQ(CameraId(), 1u);
    EXPECT_EQ(game_->GetPlayer()->Position().x, standing.x);
    EXPECT_EQ(game_->GetPlayer()->Position().z, standing.z);
    EXPECT_EQ(game_->GetFlags()->Find(77), nullptr) << "the list ends at the shut door";
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "door stays shut"), 1) << errors;
    EXPECT_FALSE(game_->GetTextDisplay()->GetText().empty());

    // Resting the mouse near the bottom edge for a frame of 300 comes first; the panel's button is
    // clicked only after that.
    MoveTo(300, 760);
    Frame(300);
    MoveTo(780, 512 + 45);
    Click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(RoomFile(), "GUI.X") << "the panel's Save button works";
    EXPECT_EQ(game_->ReturnPoint().roomFile, "Door.x");
}

INSTANTIATE_TEST_SUITE_P(Doors, ShutDoorTest, testing::ValuesIn(kShutDoors), CaseName<ShutDoor>);

} // namespace
