#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "nav/Point2.h"

class WalkPath;
class Waypoint;
struct Obstacle;

// A screen pixel taken down to the walker's floor and back up: where the walker would really
// stand for that pixel.
using ScreenRoundTrip = std::function<Point2(const Point2&)>;

// Walks on one camera's screen: obstacles are rectangles the walker cannot enter (edges
// included), waypoints the graph around them. Works in screen pixels on the spans it is given,
// which must outlive it; knows nothing of rooms, input or characters.
class WalkPlanner {
public:
    WalkPlanner(std::span<const Obstacle* const> obstacles, std::span<const std::unique_ptr<Waypoint>> waypoints);

    // First obstacle containing the pixel, edges included.
    const Obstacle* FindObstacle(std::uint32_t x, std::uint32_t y) const;
    // First obstacle with an edge that the segment crosses or touches.
    const Obstacle* LineBlocked(const Point2& a, const Point2& b) const;
    // The nearest waypoint in clear sight of the point (the first on ties), or null.
    Waypoint* NearestVisibleWaypoint(const Point2& p) const;
    // The walk from start towards the clicked pixel: straight when the line is clear, else over
    // the waypoints, smoothed. A click inside an obstacle aims at the nearest free pixel outside
    // it, checked against the floor with the round trip when one is given. No segment when no
    // walk could be made.
    std::unique_ptr<WalkPath> Plan(const Point2& start, std::int32_t x, std::int32_t y,
                                   const ScreenRoundTrip& roundTrip) const;

private:
    void AdjustTarget(Point2* target, const Obstacle& obstacle, std::int32_t clickX, std::int32_t clickY,
                      const ScreenRoundTrip& roundTrip) const;
    bool ScanRow(std::int32_t y, std::int32_t xFrom, std::int32_t xTo, const Point2& click, Point2* best) const;
    bool ScanColumn(std::int32_t x, std::int32_t yFrom, std::int32_t yTo, const Point2& click, Point2* best) const;
    bool ScanPixels(std::int32_t x, std::int32_t y, std::int32_t stepX, std::int32_t stepY, std::int32_t count,
                    const Point2& click, Point2* best) const;
    void NudgeTarget(Point2* target, const ScreenRoundTrip& roundTrip) const;
    bool RoundTripIsFree(const Point2& point, const ScreenRoundTrip& roundTrip) const;
    void SmoothPath(WalkPath* path) const;
    void BuildRoute(const Point2& start, const Point2& target, WalkPath* path) const;

    std::span<const Obstacle* const> obstacles_;
    std::span<const std::unique_ptr<Waypoint>> waypoints_;
};
