#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class WalkPath;
class Waypoint;

// One shortest-route request over a camera's waypoint graph. A waypoint's cost is fixed when it
// is first reached and never improved; the route is read back from the goal by stepping to the
// cheapest reached neighbour, and handed out from the start to the goal.
class PathSearch {
public:
    PathSearch(std::span<const std::unique_ptr<Waypoint>> waypoints, Waypoint* start, Waypoint* goal);

    // Appends the route's segments to the path, each tagged with the animation index; appends
    // nothing when the goal cannot be reached.
    void Run(std::int32_t animationIndex, WalkPath* path);

private:
    struct Step {
        const Waypoint* from;
        const Waypoint* to;
    };

    void ResetWaypoints();
    bool Expand();
    std::vector<Step> ReadBack();

    std::span<const std::unique_ptr<Waypoint>> waypoints_;
    Waypoint* start_;
    Waypoint* goal_;
};
