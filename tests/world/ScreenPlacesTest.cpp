// The screen places the story's scripts fix in code must be walkable floor in the rooms as
// authored: a player put there by a script must be able to walk away again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CameraProjection.h"
#include "RoomLoader.h"
#include "WalkArea.h"

namespace {

RoomSource LoadRoom(const char* name)
{
    const char* source = std::getenv("KORVATH_SOURCE_DIR");
    std::filesystem::path file = std::filesystem::path(source ? source : ".") / "content" / "rooms" / name;
    RoomSource room;
    std::string error;
    EXPECT_TRUE(LoadRoomSource(file, &room, &error)) << error;
    return room;
}

struct Place {
    const char* source;
    std::uint32_t camera;
    int x, y;
};

class ScriptPlaces : public ::testing::TestWithParam<Place> {};

TEST_P(ScriptPlaces, AreWalkableFloor)
{
    const Place& p = GetParam();
    RoomSource room = LoadRoom(p.source);
    const CameraSource* camera = room.FindCamera(p.camera);
    ASSERT_NE(camera, nullptr);
    WalkArea walk(room, *camera);
    EXPECT_TRUE(walk.IsFree(p.x, p.y)) << p.source << " camera " << p.camera << " (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Story, ScriptPlaces,
                         ::testing::Values(Place{"marlo_room.json", 1, 291, 579}, // the balloon prize
                                           Place{"mine.json", 5, 629, 553},       // the escape arrival
                                           Place{"mine.json", 5, 663, 569}));

TEST(ScriptPlaces, MarloStandsInViewOnFreeFloorAroundHer)
{
    RoomSource room = LoadRoom("marlo_room.json");
    const CameraSource* camera = room.FindCamera(1);
    ASSERT_NE(camera, nullptr);
    // Her script places her in world units; the room's source keeps older units, which the
    // room's scale turns into world units about her very place.
    CameraProjection world(room.ToWorld(camera->eye), room.ToWorld(camera->at), camera->up);
    platform::Vec3 feet = world.ToScreen({15, 0, -975});
    platform::Vec3 head = world.ToScreen({15, 61, -975});
    EXPECT_GT(feet.x, 100);
    EXPECT_LT(feet.x, 924);
    EXPECT_LT(feet.y, 768);
    EXPECT_GT(head.y, 0);
    // A believable size: a grown woman 150 to 400 pixels tall at that distance.
    EXPECT_GT(feet.y - head.y, 150);
    EXPECT_LT(feet.y - head.y, 400);
    WalkArea walk(room, *camera);
    CameraProjection view(camera->eye, camera->at, camera->up);
    platform::Vec3 front = view.ToScreen({15, 0, -860});
    EXPECT_TRUE(walk.IsFree(static_cast<int>(front.x), static_cast<int>(front.y)));
}

} // namespace

namespace {

// Rooms kept in older units reach the game scaled about a fixed place: the place stays put and
// every floor point shows at the same pixel, so the pictures, cut-outs and screen places made
// from the source fit the game's camera exactly.
TEST(RoomScale, KeepsThePivotAndEveryPixel)
{
    for (const char* name : {"marlo_room.json", "mine.json"}) {
        RoomSource room = LoadRoom(name);
        EXPECT_LT(room.scale, 0.5f) << name << " is kept in centimetres";
        const platform::Vec3 pivot = room.ToWorld(room.scalePivot);
        EXPECT_FLOAT_EQ(pivot.x, room.scalePivot.x);
        EXPECT_FLOAT_EQ(pivot.z, room.scalePivot.z);
        for (const CameraSource& camera : room.cameras) {
            if (camera.picture != "render") continue;
            CameraProjection source(camera.eye, camera.at, camera.up);
            CameraProjection world(room.ToWorld(camera.eye), room.ToWorld(camera.at), camera.up);
            for (const platform::Vec3& p :
                 {room.scalePivot, camera.at, platform::Vec3{camera.at.x + 100, 0, camera.at.z - 50},
                  platform::Vec3{camera.at.x - 80, 120, camera.at.z + 60}}) {
                if (!source.InFront(p)) continue;
                const platform::Vec3 a = source.ToScreen(p), b = world.ToScreen(room.ToWorld(p));
                EXPECT_NEAR(a.x, b.x, 0.05f) << name << " camera " << camera.id;
                EXPECT_NEAR(a.y, b.y, 0.05f) << name << " camera " << camera.id;
            }
        }
    }
}

} // namespace
