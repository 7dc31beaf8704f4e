#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "input/Cursor.h"
#include "model/Character.h"
#include "nav/WalkPath.h"
#include "room/TestCamera.h"
#include "room/WalkMap.h"
#include "sequence/SequencePlayer.h"
#include "support/TestServices.h"

namespace {

// A camera looking down at the floor at an angle, with the game's projection.
class WalkMapRequest : public ::testing::Test {
protected:
    WalkMapRequest()
    {
        auto& device = platform.Device();
        device.SetTransform(platform::TransformKind::View,
                            platform::MatrixLookAtLH({0, 700, -900}, {0, 0, 0}, {0, 1, 0}));
        device.SetTransform(platform::TransformKind::Projection,
                            platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
    }

    Point2 PlaceCharacter(float x, float y)
    {
        platform::Vec3 ground;
        character.ScreenToGround(&ground, x, y);
        character.SetPosition(ground.x, 0.0f, ground.z);
        Point2 pixel;
        character.GetScreenPosition(&pixel);
        return pixel;
    }

    WalkMap Map() { return WalkMap(services.services, camera.view, sequence); }

    std::vector<Point2> Corners() const
    {
        std::vector<Point2> points;
        if (character.Path() == nullptr) return points;
        for (PathSegment* s = character.Path()->First(); s != nullptr; s = s->Next()) {
            if (points.empty()) points.push_back(s->start);
            points.push_back(s->end);
        }
        return points;
    }

    testhost::TestServices services;
    platform::HeadlessPlatform& platform = services.platform;
    Cursor& cursor = services.cursor;
    Character& character = services.player;
    SequencePlayer sequence{services.services};
    TestCamera camera;
};

} // namespace

TEST_F(WalkMapRequest, ClearLineWalksStraightFromTheCharactersPixel)
{
    Point2 start = PlaceCharacter(512, 600);
    camera.AddObstacle(100, 100, 200, 200);
    ASSERT_TRUE(Map().RequestPath(700, 500));
    EXPECT_EQ(Corners(), (std::vector<Point2>{start, {700, 500}}));
    EXPECT_EQ(character.Path()->First()->animationIndex, 1);
    EXPECT_TRUE(character.IsWalking());
}

TEST_F(WalkMapRequest, ClickInsideAnObstacleMovesToTheNearestFreePixelOutside)
{
    Point2 start = PlaceCharacter(512, 600);
    camera.AddObstacle(600, 300, 800, 400);
    // Below wins: 6 pixels under the bottom edge, straight under the click.
    ASSERT_TRUE(Map().RequestPath(650, 395));
    EXPECT_EQ(Corners(), (std::vector<Point2>{start, {650, 406}}));

    // A post under the click makes its two neighbours tie; the leftmost wins.
    camera.AddObstacle(650, 402, 650, 410);
    ASSERT_TRUE(Map().RequestPath(650, 395));
    EXPECT_EQ(Corners().back(), (Point2{649, 406}));
}

TEST_F(WalkMapRequest, NoRunBelowAnObstacleThatReachesTheScreenBottom)
{
    PlaceCharacter(200, 700);
    camera.AddObstacle(400, 600, 600, 763);
    // Left and right are equally near, above is farther; the left side is searched first and
    // keeps the tie.
    ASSERT_TRUE(Map().RequestPath(500, 740));
    EXPECT_EQ(Corners().back(), (Point2{394, 740}));
}

class WalkMapRoute : public WalkMapRequest {
protected:
    // A wall between the character and the click, with waypoints around its top end.
    void SetUp() override
    {
        start = PlaceCharacter(300, 500);
        camera.AddObstacle(400, 300, 420, 700);
        w0 = camera.AddWaypoint(10, 300, 400);
        w1 = camera.AddWaypoint(11, 300, 250);
        w2 = camera.AddWaypoint(12, 500, 250);
    }

    Point2 start;
    Waypoint* w0 = nullptr;
    Waypoint* w1 = nullptr;
    Waypoint* w2 = nullptr;
};

TEST_F(WalkMapRoute, SmoothingDropsAWaypointTheWalkerCanSeePast)
{
    camera.LinkBoth(w0, w1);
    camera.LinkBoth(w1, w2);
    camera.view.ResolveLinks();
    ASSERT_TRUE(Map().RequestPath(600, 500));
    EXPECT_EQ(Corners(), (std::vector<Point2>{start, w1->Position(), w2->Position(), {600, 500}}));
}

TEST_F(WalkMapRoute, WithoutARouteTheTwoStraightLegsRemain)
{
    camera.LinkBoth(w0, w1); // w2 is cut off
    camera.view.ResolveLinks();
    ASSERT_TRUE(Map().RequestPath(600, 500));
    EXPECT_EQ(Corners(), (std::vector<Point2>{start, w0->Position(), {600, 500}}));
}

TEST_F(WalkMapRoute, NoVisibleWaypointMeansNoWalk)
{
    camera.AddObstacle(0, 0, 1023, 280);    // hides w1 and w2 from the click
    camera.AddObstacle(250, 380, 350, 420); // and w0 from the character
    camera.view.ResolveLinks();
    EXPECT_FALSE(Map().RequestPath(600, 500));
    EXPECT_EQ(character.Path(), nullptr);
}

namespace {

struct RandomRoom {
    std::vector<std::vector<int>> links; // by waypoint index
};

int Component(const std::vector<std::vector<int>>& links, int from, int to)
{
    std::vector<bool> seen(links.size(), false);
    std::vector<int> stack{from};
    seen[static_cast<std::size_t>(from)] = true;
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        if (n == to) return 1;
        for (int m : links[static_cast<std::size_t>(n)])
            if (!seen[static_cast<std::size_t>(m)]) {
                seen[static_cast<std::size_t>(m)] = true;
                stack.push_back(m);
            }
    }
    return 0;
}

} // namespace

// Random rooms whose graphs link only waypoints in clear sight of each other, as authored rooms
// do: every path handed over starts at the character's pixel, and every leg of it is clear
// except the straight fallback when the two waypoints are not connected.
TEST(WalkMapProperty, RandomRoomsGiveWalkablePaths)
{
    std::mt19937 random(20261215);
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int walks = 0;
    for (int room = 0; room < 200; ++room) {
        testhost::TestServices services;
        auto& device = services.device;
        device.SetTransform(platform::TransformKind::View,
                            platform::MatrixLookAtLH({0, 700, -900}, {0, 0, 0}, {0, 1, 0}));
        device.SetTransform(platform::TransformKind::Projection,
                            platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
        Character& character = services.player;
        SequencePlayer sequence(services.services);
        TestCamera camera;
        WalkMap walkMap(services.services, camera.view, sequence);
        // Rebuilt after every change of the camera: appending may move its obstacles.
        auto map = [&walkMap] {
            return walkMap.Planner();
        };

        for (int i = uniform(0, 8); i > 0; --i) {
            int left = uniform(0, 900), top = uniform(300, 700);
            camera.AddObstacle(static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                               static_cast<std::uint32_t>(left + uniform(5, 200)),
                               static_cast<std::uint32_t>(top + uniform(5, 150)));
        }
        std::vector<Waypoint*> waypoints;
        for (int i = uniform(0, 12); i > 0; --i) {
            auto x = static_cast<std::uint32_t>(uniform(0, 1023)), y = static_cast<std::uint32_t>(uniform(300, 767));
            if (map().FindObstacle(x, y) == nullptr)
                waypoints.push_back(camera.AddWaypoint(static_cast<std::uint32_t>(waypoints.size()), x, y));
        }
        std::vector<std::vector<int>> links(waypoints.size());
        for (std::size_t a = 0; a < waypoints.size(); ++a)
            for (std::size_t b = a + 1; b < waypoints.size(); ++b)
                if (map().LineBlocked(waypoints[a]->Position(), waypoints[b]->Position()) == nullptr) {
                    camera.LinkBoth(waypoints[a], waypoints[b]);
                    links[a].push_back(static_cast<int>(b));
                    links[b].push_back(static_cast<int>(a));
                }
        camera.view.ResolveLinks();

        float sx = static_cast<float>(uniform(0, 1023)), sy = static_cast<float>(uniform(320, 767));
        if (map().FindObstacle(static_cast<std::uint32_t>(sx), static_cast<std::uint32_t>(sy)) != nullptr) continue;
        platform::Vec3 ground;
        character.ScreenToGround(&ground, sx, sy);
        character.SetPosition(ground.x, 0.0f, ground.z);
        Point2 start;
        character.GetScreenPosition(&start);
        if (map().FindObstacle(static_cast<std::uint32_t>(start.x), static_cast<std::uint32_t>(start.y)) != nullptr)
            continue;

        for (int click = 0; click < 5; ++click) {
            character.SetPosition(ground.x, 0.0f, ground.z);
            if (!walkMap.RequestPath(uniform(0, 1023), uniform(300, 767))) continue;
            ++walks;
            const WalkPath* path = character.Path();
            ASSERT_NE(path, nullptr);
            ASSERT_GE(path->Count(), 1);
            EXPECT_EQ(path->First()->start, start) << "room " << room;
            for (PathSegment* s = path->First(); s != nullptr; s = s->Next()) {
                if (map().LineBlocked(s->start, s->end) == nullptr) continue;
                // Only the fallback leg from the start waypoint to the target may be blocked,
                // and only when no route joins the two waypoints.
                Waypoint* first = map().NearestVisibleWaypoint(start);
                Waypoint* last = map().NearestVisibleWaypoint(s->end);
                ASSERT_NE(first, nullptr);
                ASSERT_NE(last, nullptr);
                EXPECT_EQ(path->Count(), 2) << "room " << room;
                EXPECT_EQ(s->start, first->Position()) << "room " << room;
                EXPECT_EQ(Component(links, first->Id(), last->Id()), 0) << "room " << room;
            }
        }
    }
    EXPECT_GT(walks, 300);
}

// A camera that shows no player never starts a walk from a click; with the player it does.
TEST_F(WalkMapRequest, NoPlayerCamerasIgnoreFloorClicks)
{
    PlaceCharacter(512, 600);
    platform.MoveMouse(700, 500);
    platform.SetButton(0, true);
    cursor.Update();
    camera.SetNoPlayer(true);
    Map().Update();
    EXPECT_EQ(character.Path(), nullptr);
    camera.SetNoPlayer(false);
    Map().Update();
    EXPECT_NE(character.Path(), nullptr);
}
