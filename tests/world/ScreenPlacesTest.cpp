// The screen places the story's scripts fix in code must be walkable floor in the rooms as
// authored: a player put there by a script must be able to walk away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "rooms/CameraProjection.h"
#include "rooms/RoomLoader.h"
#include "rooms/WalkArea.h"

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

INSTANTIATE_TEST_SUITE_P(
    Story, ScriptPlaces,
    ::testing::Values(Place{"marlo_room.json", 1, 489, 619}, // the balloon prize
                      Place{"mine.json", 5, 629, 553},       // the escape arrival
                      Place{"mine.json", 5, 663, 569},
                      // the hallway: the three buttons, the phone call
                      Place{"corridor.json", 1, 229, 672}, Place{"corridor.json", 1, 373, 535},
                      Place{"corridor.json", 1, 859, 529}, Place{"corridor.json", 2, 229, 672},
                      Place{"corridor.json", 2, 373, 535}, Place{"corridor.json", 2, 859, 529},
                      Place{"corridor.json", 2, 255, 543}, Place{"corridor.json", 2, 307, 574},
                      // the voice
                      Place{"conversation.json", 1, 350, 550},
                      // Vex leaving Dr Ozz for the hallway
                      Place{"teleport_centre.json", 1, 0, 767}, Place{"teleport_centre.json", 6, 0, 767},
                      // the pads' centres and destinations
                      Place{"teleport_centre.json", 2, 330, 191}, Place{"teleport_centre.json", 2, 525, 191},
                      Place{"teleport_centre.json", 2, 719, 191}, Place{"teleport_centre.json", 2, 272, 342},
                      Place{"teleport_centre.json", 2, 520, 342}, Place{"teleport_centre.json", 2, 770, 342},
                      Place{"teleport_centre.json", 2, 185, 579}, Place{"teleport_centre.json", 2, 515, 579},
                      Place{"teleport_centre.json", 2, 848, 579}, Place{"teleport_centre.json", 2, 767, 343},
                      Place{"teleport_centre.json", 2, 277, 337}, Place{"teleport_centre.json", 2, 779, 341},
                      Place{"teleport_centre.json", 2, 847, 587}, Place{"teleport_centre.json", 2, 527, 191},
                      Place{"teleport_centre.json", 2, 333, 191},
                      // the execution zone: the arrival, the way to the power unit, the ring
                      Place{"korvath.json", 1, 503, 545}, Place{"korvath.json", 4, 515, 587},
                      // the end: Vex in the wide views and talking
                      Place{"end_sequence.json", 1, 629, 553}, Place{"end_sequence.json", 2, 629, 553},
                      Place{"end_sequence.json", 5, 663, 569}));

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

// The pads are drawn where the script's rectangles are: each pad's corners on the floor are
// seen at the rectangle's corners.
TEST(ScriptPlaces, ThePadsLieUnderTheirRectangles)
{
    RoomSource room = LoadRoom("teleport_centre.json");
    const CameraSource* camera = room.FindCamera(2);
    ASSERT_NE(camera, nullptr);
    CameraProjection view(camera->eye, camera->at, camera->up);
    const int rects[9][4] = {{297, 167, 363, 215}, {491, 167, 559, 215}, {685, 167, 753, 215},
                             {239, 315, 305, 369}, {487, 315, 553, 369}, {737, 315, 803, 369},
                             {145, 547, 225, 611}, {475, 547, 555, 611}, {805, 547, 891, 611}};
    for (int i = 0; i < 9; ++i) {
        std::vector<const RoomProp*> pad = room.FindProps("pad" + std::to_string(i + 1));
        ASSERT_EQ(pad.size(), 1u) << i + 1;
        float left = 1024, top = 768, right = 0, bottom = 0;
        for (const platform::Vec3& corner : pad[0]->points) {
            platform::Vec3 s = view.ToScreen({corner.x, 0, corner.y});
            left = std::min(left, s.x);
            right = std::max(right, s.x);
            top = std::min(top, s.y);
            bottom = std::max(bottom, s.y);
        }
        EXPECT_NEAR(left, rects[i][0], 2) << "pad " << i + 1;
        EXPECT_NEAR(top, rects[i][1], 2) << "pad " << i + 1;
        EXPECT_NEAR(right, rects[i][2], 2) << "pad " << i + 1;
        EXPECT_NEAR(bottom, rects[i][3], 2) << "pad " << i + 1;
    }
}

// The numbers the scripts count by are written in the pictures next to what they number: each
// pad's just below its rectangle, each hallway button's just above it. The letters of a text
// prop are centred on its translation.
TEST(ScriptPlaces, PadsAndButtonsShowTheirNumbersBesideThem)
{
    const struct {
        const char* source;
        std::uint32_t camera;
        const char* props;
        const char* number;
        int left, top, right, bottom; // where the number's middle must be seen
    } numbers[] = {
        {"teleport_centre.json", 2, "padNumbers", "1", 297, 215, 363, 255},
        {"teleport_centre.json", 2, "padNumbers", "2", 491, 215, 559, 255},
        {"teleport_centre.json", 2, "padNumbers", "3", 685, 215, 753, 255},
        {"teleport_centre.json", 2, "padNumbers", "4", 239, 369, 305, 409},
        {"teleport_centre.json", 2, "padNumbers", "5", 487, 369, 553, 409},
        {"teleport_centre.json", 2, "padNumbers", "6", 737, 369, 803, 409},
        {"teleport_centre.json", 2, "padNumbers", "7", 145, 611, 225, 661},
        {"teleport_centre.json", 2, "padNumbers", "8", 475, 611, 555, 661},
        {"teleport_centre.json", 2, "padNumbers", "9", 805, 611, 891, 661},
        {"corridor.json", 1, "numbers", "1", 0, 389, 123, 459},
        {"corridor.json", 1, "numbers", "2", 343, 233, 407, 293},
        {"corridor.json", 1, "numbers", "3", 919, 319, 1024, 389},
    };
    for (const auto& n : numbers) {
        RoomSource room = LoadRoom(n.source);
        const CameraSource* camera = room.FindCamera(n.camera);
        ASSERT_NE(camera, nullptr);
        CameraProjection view(camera->eye, camera->at, camera->up);
        std::vector<const RoomProp*> found;
        for (const RoomProp* p : room.FindProps(n.props))
            if (p->shape == "text" && p->text == n.number) found.push_back(p);
        ASSERT_EQ(found.size(), 1u) << n.source << ": number " << n.number;
        const platform::Vec3 s = view.ToScreen(found[0]->translate);
        EXPECT_GE(s.x, n.left) << n.source << ": number " << n.number;
        EXPECT_LE(s.x, n.right) << n.source << ": number " << n.number;
        EXPECT_GE(s.y, n.top) << n.source << ": number " << n.number;
        EXPECT_LE(s.y, n.bottom) << n.source << ": number " << n.number;
    }
}

// Vex is executed where the ring is: the time-out walks him to (515, 587) in camera 4.
TEST(ScriptPlaces, TheRingLiesUnderTheExecutionSpot)
{
    RoomSource room = LoadRoom("korvath.json");
    const CameraSource* camera = room.FindCamera(4);
    ASSERT_NE(camera, nullptr);
    CameraProjection view(camera->eye, camera->at, camera->up);
    std::vector<const RoomProp*> ring = room.FindProps("ring");
    ASSERT_FALSE(ring.empty());
    platform::Vec3 centre = view.ToScreen({-4, 0, 430});
    EXPECT_NEAR(centre.x, 515, 8);
    EXPECT_NEAR(centre.y, 587, 8);
}

TEST(ScriptPlaces, DrOzzStandsInViewOfBothHisCameras)
{
    RoomSource room = LoadRoom("teleport_centre.json");
    for (std::uint32_t id : {1u, 6u}) {
        const CameraSource* camera = room.FindCamera(id);
        ASSERT_NE(camera, nullptr);
        CameraProjection view(camera->eye, camera->at, camera->up);
        platform::Vec3 feet = view.ToScreen({-55, 0, -615});
        platform::Vec3 head = view.ToScreen({-55, 65, -615});
        EXPECT_GT(feet.x, 100) << id;
        EXPECT_LT(feet.x, 924) << id;
        EXPECT_LT(feet.y, 768) << id;
        EXPECT_GT(head.y, 0) << id;
        WalkArea walk(room, *camera);
        platform::Vec3 front = view.ToScreen({-15, 0, -635});
        EXPECT_TRUE(walk.IsFree(static_cast<int>(front.x), static_cast<int>(front.y))) << id;
    }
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
