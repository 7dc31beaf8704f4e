/*
 * Checks the geometry behind walking: whether two segments meet, which rectangle holds a point,
 * which obstacle blocks a straight line and which waypoint is visible from a point. One test feeds
 * a table straight to SegmentsIntersect; the rest place obstacles, regions or waypoints through a
 * TestCamera. Obstacles and waypoints are then asked of a WalkPlanner built over the camera's
 * lists, while regions are asked of the camera's view after UpdateRegions has been given the
 * flags.
 */
#include <gtest/gtest.h>

#include "nav/SegmentIntersection.h"
#include "nav/WalkPlanner.h"
#include "room/TestCamera.h"
#include "state/GameFlags.h"

namespace {

struct IntersectionCase {
    const char* name;
    Point2 p1, p2, q1, q2;
    bool expected;
};

// Touching counts: a segment ending at x = 5 meets the line x = 5, one ending at 4.9 does not.
// Parallel segments give false even where they overlap, and so does a segment of zero length lying
// on the other one.
const IntersectionCase kIntersectionCases[] = {
    {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
    {"apart", {0, 0}, {1, 1}, {5, 0}, {5, 10}, false},
    {"touching an end", {0, 5}, {5, 5}, {5, 0}, {5, 10}, true},
    {"touching a corner", {0, 0}, {5, 5}, {5, 5}, {10, 5}, true},
    {"T short of the edge", {0, 5}, {4.9f, 5}, {5, 0}, {5, 10}, false},
    {"parallel overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
    {"parallel apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
    {"degenerate first", {5, 5}, {5, 5}, {0, 5}, {10, 5}, false},
    {"degenerate second", {0, 5}, {10, 5}, {5, 5}, {5, 5}, false},
};

} // namespace

TEST(SegmentIntersection, Table)
{
    for (const auto& c : kIntersectionCases) {
        EXPECT_EQ(SegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.expected) << c.name;
        EXPECT_EQ(SegmentsIntersect(c.q1, c.q2, c.p1, c.p2), c.expected) << c.name << " (swapped)";
    }
}

// Each test gets a fresh fixture and so its own camera. Call Map() after the obstacles and
// waypoints are in place.
class WalkMapGeometry : public ::testing::Test {
protected:
    TestCamera camera;
    // The camera's obstacles and waypoints as they are now: appending may move them.
    WalkPlanner Map() const { return WalkPlanner(camera.view.Obstacles(), camera.view.Waypoints()); }
};

TEST_F(WalkMapGeometry, ObstaclesIncludeTheirEdgesRegionsDoNot)
{
    // The obstacle and the region share one rectangle, so each point tests both rules: x = 100 is
    // inside the obstacle but outside the region, while 101,199 is inside both.
    camera.AddObstacle(100, 100, 200, 200);
    camera.AddRegion(100, 100, 200, 200, 10);
    GameFlags flags;
    camera.view.UpdateRegions(&flags);
    const WalkPlanner map = Map();

    const struct {
        std::uint32_t x, y;
        bool inObstacle, inRegion;
    } cases[] = {
        {150, 150, true, true},  {100, 150, true, false}, {200, 150, true, false},  {150, 100, true, false},
        {150, 200, true, false}, {99, 150, false, false}, {201, 201, false, false}, {101, 199, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.FindObstacle(c.x, c.y) != nullptr, c.inObstacle) << c.x << "," << c.y;
        EXPECT_EQ(camera.view.FindRegion(c.x, c.y) != nullptr, c.inRegion) << c.x << "," << c.y;
    }
}

TEST_F(WalkMapGeometry, DisabledRegionsAreNotFound)
{
    Region* region = camera.AddRegion(0, 0, 100, 100, 10);
    // Static, so that the address given to AddCondition stays valid however long the region lives.
    static const FlagCondition needsFlag{5, 1};
    region->AddCondition(&needsFlag);
    GameFlags flags;
    camera.view.UpdateRegions(&flags);
    EXPECT_EQ(camera.view.FindRegion(50, 50), nullptr);
    flags.Add(5, 1);
    camera.view.UpdateRegions(&flags);
    EXPECT_EQ(camera.view.FindRegion(50, 50), region);
}

TEST_F(WalkMapGeometry, LineBlockedReturnsTheFirstObstacleInListOrder)
{
    // The obstacle farther along the line is added first. The line from x = 0 reaches the one at
    // 100 sooner, so a result with left = 300 shows that list order decides, not distance.
    camera.AddObstacle(300, 0, 400, 100);
    camera.AddObstacle(100, 0, 200, 100);
    const WalkPlanner map = Map();
    const Obstacle* blocker = map.LineBlocked({0, 50}, {500, 50});
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->left, 300u);
    EXPECT_EQ(map.LineBlocked({0, 150}, {500, 150}), nullptr);
    // Along the top edge: parallel to two edges, touching the side edges' ends.
    EXPECT_NE(map.LineBlocked({0, 0}, {500, 0}), nullptr);
    // A segment wholly inside an obstacle crosses no edge.
    EXPECT_EQ(map.LineBlocked({120, 20}, {180, 80}), nullptr);
}

// A room file may give a rectangle's corners in any order. The edges are the same four lines
// whichever way round, so every order must block the same segments.
TEST_F(WalkMapGeometry, LineBlockedDoesNotDependOnTheOrderOfTheCorners)
{
    const struct {
        const char* name;
        std::uint32_t left, top, right, bottom;
    } rectangles[] = {
        {"ordered", 100, 100, 200, 200},
        {"left > right", 200, 100, 100, 200},
        {"top > bottom", 100, 200, 200, 100},
        {"both inverted", 200, 200, 100, 100},
    };
    // A segment that ends inside still crosses one edge and is blocked, as {0, 150} to {150, 150}
    // is at x = 100. One from {120, 120} to {180, 180} stays inside and is not.
    const struct {
        Point2 a, b;
        bool blocked;
    } segments[] = {
        {{0, 150}, {300, 150}, true},   {{150, 0}, {150, 300}, true},  {{0, 150}, {150, 150}, true},
        {{150, 150}, {150, 300}, true}, {{0, 50}, {300, 50}, false},   {{120, 120}, {180, 180}, false},
        {{50, 50}, {250, 250}, true},   {{0, 250}, {300, 250}, false},
    };
    for (const auto& r : rectangles) {
        // A camera for each rectangle: in a shared one, the earlier rectangles would go on
        // blocking and hide a wrong answer for the later ones.
        TestCamera one;
        one.AddObstacle(r.left, r.top, r.right, r.bottom);
        const WalkPlanner map(one.view.Obstacles(), one.view.Waypoints());
        for (const auto& s : segments) {
            EXPECT_EQ(map.LineBlocked(s.a, s.b) != nullptr, s.blocked)
                << r.name << ": " << s.a.x << "," << s.a.y << " to " << s.b.x << "," << s.b.y;
        }
    }
}

TEST_F(WalkMapGeometry, NearestVisibleWaypointSkipsHiddenOnesAndKeepsTheFirstOnTies)
{
    camera.AddObstacle(40, 0, 60, 100);
    Waypoint* hidden = camera.AddWaypoint(1, 70, 50); // nearest, behind the wall
    Waypoint* left = camera.AddWaypoint(2, 0, 80);
    Waypoint* tie = camera.AddWaypoint(3, 0, 20);
    const WalkPlanner map = Map();
    // Waypoints 2 and 3 are equally far, 20 across and 30 up or down, so the one added first wins.
    // From {80, 50} the wall hides both of them and waypoint 1 is in the open.
    EXPECT_EQ(map.NearestVisibleWaypoint({20, 50}), left);
    EXPECT_NE(map.NearestVisibleWaypoint({20, 50}), tie);
    EXPECT_EQ(map.NearestVisibleWaypoint({80, 50}), hidden);
    // This wall cuts y = 300 off from all three waypoints, whose y is 80 or less. The planner is
    // built anew because the list has grown.
    camera.AddObstacle(0, 200, 1000, 210);
    EXPECT_EQ(Map().NearestVisibleWaypoint({20, 300}), nullptr);
}
