/*
 * Plays rooms whose data contradicts itself and demands that the game stays responsive. Each entry
 * in the table builds a list of cameras, which the test wraps in a room, writes out as a text file
 * and enters like any other room. It then clicks in three places, lets the game settle after each
 * click and finally checks that the cursor is shown. Small builders put together the walls and hot
 * spots that the entries hang on their cameras.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "menus/PlayFixture.h"

namespace {

using platform::XOutputObject;
using roomfiles::Camera;
using roomfiles::Command;
using roomfiles::List;

// The largest 32-bit value, which turns into -1 wherever it is read as signed.
constexpr std::uint32_t kHuge = 0xFFFFFFFFu;

// A room file whose records are each well formed but together make no sense, as a damaged or
// hand-edited file can: the reader takes them, and playing the room must not crash or hang.
struct DamagedRoom {
    const char* name;
    // A function instead of a finished list, so the objects are built inside the running test and
    // not during static initialization.
    std::function<std::vector<XOutputObject>()> cameras;
};

XOutputObject WithChildren(XOutputObject camera, std::vector<XOutputObject> lists)
{
    for (XOutputObject& list : lists)
        camera.AddChild(std::move(list));
    return camera;
}

XOutputObject Wall(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right)
{
    return List("D3DX_OBSTACLELIST", {roomfiles::Obstacle(top, left, bottom, right)});
}

// A hot spot over the upper left of the screen whose one list runs the commands.
XOutputObject HotSpot(std::vector<XOutputObject> commands)
{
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
         // The test enters with id 1, which this room lacks.
         return std::vector{Camera(5, "Lab.dds")};
     }},
    {"waypoints that repeat, point nowhere and link in a cycle",
     [] {
         using roomfiles::Waypoint;
         // Id 1 appears twice, 99 does not exist, 1 leads to 2, 2 to 3 and 3 back to 1 and to
         // itself. A path search that doesn't remember visited points would never end. The wall
         // stands between the waypoints at x 400 and 500.
         return std::vector{
             WithChildren(Camera(1, "Lab.dds"),
                          {Wall(0, 450, 700, 470),
                           List("D3DX_WAYPOINTLIST", {Waypoint(400, 720, 1, {2, 99}), Waypoint(500, 720, 1, {1}),
                                                      Waypoint(520, 740, 2, {3}), Waypoint(460, 750, 3, {1, 2, 3})})})};
     }},
    {"obstacles with their corners swapped",
     [] {
         // The first wall has its top at 700 and bottom at 0, its left at 470 and right at 450, so
         // its width would come out as -20.
         return std::vector{WithChildren(Camera(1, "Lab.dds"), {Wall(700, 470, 0, 450), Wall(kHuge, 0, 0, 0)})};
     }},
    {"hot spot lists with unknown commands and absurd parameters",
     [] {
         // Besides kHuge, the parameters include 0x80000000 and 0x7FFFFFFF, the lowest and highest
         // signed values, where negating or adding one overflows.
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

// PlayTest is already a fixture, so only the parameter interface is added. TestWithParam would
// bring in a second testing::Test base.
class DamagedRoomTest : public playtest::PlayTest, public testing::WithParamInterface<DamagedRoom> {};

TEST_P(DamagedRoomTest, PlaysWithoutCrashOrHang)
{
    XOutputObject info = roomfiles::RoomInfo("Bad.x", "", 0, 3);
    info.AddChild(List("D3DX_CAMERALIST", GetParam().cameras()));
    roomfiles::WriteFile("Bad.x", roomfiles::TextForm({std::move(info)}));

    testing::internal::CaptureStderr();
    Enter("Bad.x", 1);
    // The first click lands inside the hot spot that HotSpot builds; the other two fall outside
    // it, at the right and at the lower left.
    for (const auto& [x, y] : std::vector<std::pair<std::int32_t, std::int32_t>>{{200, 200}, {700, 400}, {300, 720}}) {
        MoveTo(x, y);
        Click();
        // A room that never settles makes this return false, so a hang becomes a failed test that
        // names the click.
        ASSERT_TRUE(RunUntilIdle()) << "after a click at " << x << "," << y;
        // Sixty more frames give effects that outlast the idle check time to go wrong.
        for (int frame = 0; frame < 60; ++frame)
            Frame(50);
    }
    // Complaints about bad data are acceptable here, so the text is thrown away.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(game_->GetCursor()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Rooms, DamagedRoomTest, testing::ValuesIn(kRooms),
                         [](const testing::TestParamInfo<DamagedRoom>& info) {
                             std::string name;
                             // Test names may not contain spaces or punctuation, so "camera ids
                             // that repeat" becomes "cameraidsthatrepeat". The names must still
                             // differ after this. The cast is needed because isalnum is undefined
                             // for negative values.
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

} // namespace
