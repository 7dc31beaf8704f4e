// The walk data a camera gets: rectangles over everything that is not walkable floor, and
// waypoints linked only where the engine's straight-line test lets the player walk.
#include <gtest/gtest.h>

#include "rooms/CameraProjection.h"
#include "rooms/WalkArea.h"

namespace {

RoomSource Room()
{
    RoomSource room;
    room.walkable = {{-300, -300}, {300, -300}, {300, 300}, {-300, 300}};
    RoomProp pillar;
    pillar.name = "pillar";
    pillar.shape = "box";
    pillar.a = {-40, 0, -40};
    pillar.b = {40, 200, 40};
    pillar.obstacle = true;
    pillar.margin = 20;
    room.props.push_back(pillar);
    room.waypoints = {
        {1, -150, -150, {2, 3}}, {2, 150, -150, {4}}, {3, -150, 150, {4}}, {4, 150, 150, {}}, {5, 0, 0, {1}}};
    CameraSource camera;
    camera.id = 1;
    camera.eye = {0, 600, -700};
    camera.at = {0, 0, 0};
    camera.background = "x.dds";
    room.cameras.push_back(camera);
    return room;
}

TEST(WalkArea, FloorPointsAreFreeAndEverythingElseIsCovered)
{
    RoomSource room = Room();
    WalkArea walk(room, room.cameras[0]);
    CameraProjection view(room.cameras[0].eye, room.cameras[0].at, room.cameras[0].up);
    struct Probe {
        float x, z;
        bool free;
    };
    const Probe probes[] = {
        {-200, -200, true}, {200, 200, true}, {-250, 250, true}, {250, -100, true}, {0, 0, false}, // inside the pillar
        {55, 0, false},                                                                            // within its margin
        {0, 700, false}, // beyond the floor's far edge
        {345, 0, false}, // beside the floor
    };
    for (const Probe& p : probes) {
        platform::Vec3 s = view.ToScreen({p.x, 0, p.z});
        // The grid is 8 pixels: test the middle of the cell the point falls in.
        int x = static_cast<int>(s.x) / WalkArea::kCell * WalkArea::kCell + WalkArea::kCell / 2;
        int y = static_cast<int>(s.y) / WalkArea::kCell * WalkArea::kCell + WalkArea::kCell / 2;
        EXPECT_EQ(walk.IsFree(x, y), p.free) << "floor (" << p.x << ", " << p.z << ")";
    }
    // Above the horizon there is no floor at all.
    EXPECT_FALSE(walk.IsFree(512, 4));
}

TEST(WalkArea, RectanglesStayOnScreenAndDoNotOverlap)
{
    RoomSource room = Room();
    WalkArea walk(room, room.cameras[0]);
    const auto& rects = walk.Obstacles();
    ASSERT_FALSE(rects.empty());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_LE(rects[i].left, rects[i].right);
        EXPECT_LE(rects[i].top, rects[i].bottom);
        EXPECT_LT(rects[i].right, 1024u);
        EXPECT_LT(rects[i].bottom, 768u);
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            bool apart = rects[i].right < rects[j].left || rects[j].right < rects[i].left ||
                         rects[i].bottom < rects[j].top || rects[j].bottom < rects[i].top;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(WalkArea, WaypointsLinkBothWaysOnlyWhenTheWayIsClear)
{
    RoomSource room = Room();
    WalkArea walk(room, room.cameras[0]);
    std::vector<std::string> warnings;
    std::vector<RoomFile::Waypoint> points = walk.Waypoints(&warnings);
    // Waypoint 5 stands inside the pillar: it is left out, and so is its link.
    ASSERT_EQ(points.size(), 4u);
    auto links = [&](std::uint32_t id) {
        for (const auto& w : points)
            if (w.id == id) return w.links;
        return std::vector<std::uint32_t>{};
    };
    EXPECT_EQ(links(1), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(links(2), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(links(3), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(links(4), (std::vector<std::uint32_t>{2, 3}));
    for (const auto& w : points)
        for (std::uint32_t t : w.links)
            for (const auto& v : points) {
                if (v.id != t) continue;
                EXPECT_FALSE(walk.LineBlocked(static_cast<float>(w.x), static_cast<float>(w.y), static_cast<float>(v.x),
                                              static_cast<float>(v.y)));
            }
}

TEST(WalkArea, DiagonalThroughThePillarIsBlocked)
{
    RoomSource room = Room();
    room.waypoints = {{1, -150, -150, {4}}, {4, 150, 150, {}}};
    WalkArea walk(room, room.cameras[0]);
    std::vector<std::string> warnings;
    std::vector<RoomFile::Waypoint> points = walk.Waypoints(&warnings);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0].links.empty());
    EXPECT_EQ(warnings.size(), 1u);
}

} // namespace
