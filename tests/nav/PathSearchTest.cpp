#include "nav/PathSearch.h"

#include <gtest/gtest.h>

#include <vector>

#include "nav/WalkPath.h"
#include "room/TestCamera.h"

namespace {

std::vector<Point2> Corners(const WalkPath& path)
{
    std::vector<Point2> points;
    for (PathSegment* s = path.First(); s != nullptr; s = s->Next()) {
        if (points.empty()) points.push_back(s->start);
        points.push_back(s->end);
    }
    return points;
}

std::vector<Point2> Positions(std::initializer_list<const Waypoint*> waypoints)
{
    std::vector<Point2> points;
    for (const Waypoint* w : waypoints)
        points.push_back(w->Position());
    return points;
}

} // namespace

TEST(PathSearch, StartEqualToGoalAppendsNothing)
{
    TestCamera camera;
    Waypoint* a = camera.AddWaypoint(1, 0, 0);
    WalkPath path;
    PathSearch(camera.view.Waypoints(), a, a).Run(1, &path);
    EXPECT_EQ(path.Count(), 0);
}

TEST(PathSearch, SegmentsRunFromStartToGoalWithTheAnimationIndex)
{
    TestCamera camera;
    Waypoint* a = camera.AddWaypoint(1, 0, 0);
    Waypoint* b = camera.AddWaypoint(2, 100, 0);
    Waypoint* c = camera.AddWaypoint(3, 100, 100);
    camera.LinkBoth(a, b);
    camera.LinkBoth(b, c);
    camera.view.ResolveLinks();

    WalkPath path;
    PathSearch(camera.view.Waypoints(), a, c).Run(7, &path);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(Corners(path), Positions({a, b, c}));
    EXPECT_EQ(path.First()->animationIndex, 7);
    EXPECT_EQ(path.Last()->animationIndex, 7);
}

// The cost of a waypoint is fixed by whichever waypoint leaves the queue first and reaches it,
// even when another route would be shorter.
TEST(PathSearch, FirstReachedCostIsKept)
{
    TestCamera camera;
    Waypoint* start = camera.AddWaypoint(1, 0, 0);
    Waypoint* near = camera.AddWaypoint(2, 10, 0); // settles first (cost 10)
    Waypoint* far = camera.AddWaypoint(3, 0, 300); // cost 300
    Waypoint* goal = camera.AddWaypoint(4, 0, 310);
    camera.LinkBoth(start, near);
    camera.LinkBoth(start, far);
    camera.LinkBoth(near, goal); // reaches the goal first: 10 + 310.16 -> 320
    camera.LinkBoth(far, goal);  // would be 310, but the goal already has a cost
    camera.view.ResolveLinks();

    WalkPath path;
    PathSearch(camera.view.Waypoints(), start, goal).Run(1, &path);
    EXPECT_EQ(goal->SettledDistance(), 320);
    // The read-back steps to the reached neighbour of lowest cost.
    EXPECT_EQ(Corners(path), Positions({start, near, goal}));
}

TEST(PathSearch, CostsAreWholeNumbers)
{
    TestCamera camera;
    Waypoint* a = camera.AddWaypoint(1, 0, 0);
    Waypoint* b = camera.AddWaypoint(2, 10, 0);
    Waypoint* c = camera.AddWaypoint(3, 19, 6); // sqrt(9^2 + 6^2) = 10.82 pixels from b
    camera.LinkBoth(a, b);
    camera.LinkBoth(b, c);
    camera.view.ResolveLinks();

    WalkPath path;
    PathSearch(camera.view.Waypoints(), a, c).Run(1, &path);
    EXPECT_EQ(c->SettledDistance(), 20); // 10 + trunc(10.82)
}

TEST(PathSearch, OneWayLinksAreFollowedForwardOnly)
{
    TestCamera camera;
    Waypoint* a = camera.AddWaypoint(1, 0, 0);
    Waypoint* b = camera.AddWaypoint(2, 50, 0);
    camera.Link(a, 2);
    camera.view.ResolveLinks();

    WalkPath backwards;
    PathSearch(camera.view.Waypoints(), b, a).Run(1, &backwards);
    EXPECT_EQ(backwards.Count(), 0);

    // Forwards the expansion reaches b, but the read-back walks b's own links: none lead back.
    WalkPath forwards;
    PathSearch(camera.view.Waypoints(), a, b).Run(1, &forwards);
    EXPECT_EQ(forwards.Count(), 0);

    camera.Link(b, 1);
    camera.view.ResolveLinks();
    WalkPath both;
    PathSearch(camera.view.Waypoints(), a, b).Run(1, &both);
    EXPECT_EQ(Corners(both), Positions({a, b}));
}

TEST(PathSearch, UnresolvedLinkMakesTheGoalUnreachable)
{
    TestCamera camera;
    Waypoint* a = camera.AddWaypoint(1, 0, 0);
    Waypoint* b = camera.AddWaypoint(2, 50, 0);
    camera.Link(a, 99); // no such waypoint
    camera.Link(b, 1);
    camera.view.ResolveLinks();

    WalkPath path;
    PathSearch(camera.view.Waypoints(), a, b).Run(1, &path);
    EXPECT_EQ(path.Count(), 0);
}

// The read-back stops at a waypoint with no usable neighbour: the segments found so far stay
// (the walker then jumps across the gap).
TEST(PathSearch, ReadBackThatStopsEarlyKeepsTheGoalSide)
{
    TestCamera camera;
    Waypoint* a = camera.AddWaypoint(1, 0, 0);
    Waypoint* b = camera.AddWaypoint(2, 50, 0);
    Waypoint* d = camera.AddWaypoint(3, 0, 50);
    Waypoint* c = camera.AddWaypoint(4, 100, 0);
    camera.Link(a, 2);
    camera.Link(a, 3);
    camera.Link(d, 4);
    camera.Link(c, 2); // the goal looks back only to b, which has no links of its own
    camera.view.ResolveLinks();

    WalkPath path;
    PathSearch(camera.view.Waypoints(), a, c).Run(1, &path);
    EXPECT_EQ(Corners(path), Positions({b, c}));
}
