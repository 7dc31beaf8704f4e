#include "nav/WalkPlanner.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/PointInRect.h"
#include "nav/Obstacle.h"
#include "nav/PathSearch.h"
#include "nav/SegmentIntersection.h"
#include "nav/WalkPath.h"
#include "nav/Waypoint.h"

namespace {

constexpr std::int32_t kWalkAnimation = 1;
// Runs of pixels searched around an obstacle lie this far outside it...
constexpr std::int32_t kScanDistance = 6;
// ...and only on sides with at least this much room to the screen edge.
constexpr std::int32_t kScreenMargin = 5;
constexpr float kNudge = 5.0f;

// Pixel coordinates as the room file's unsigned records compare them.
std::uint32_t ToPixel(float v)
{
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
}

} // namespace

WalkPlanner::WalkPlanner(std::span<const Obstacle* const> obstacles,
                         std::span<const std::unique_ptr<Waypoint>> waypoints)
    : obstacles_(obstacles),
      waypoints_(waypoints)
{}

std::unique_ptr<WalkPath> WalkPlanner::Plan(const Point2& start, std::int32_t x, std::int32_t y,
                                            const ScreenRoundTrip& roundTrip) const
{
    Point2 target{static_cast<float>(x), static_cast<float>(y)};
    auto path = std::make_unique<WalkPath>();

    if (const Obstacle* obstacle = FindObstacle(ToPixel(target.x), ToPixel(target.y)))
        AdjustTarget(&target, *obstacle, x, y, roundTrip);

    if (LineBlocked(start, target) == nullptr)
        path->Append(start, target, kWalkAnimation);
    else
        BuildRoute(start, target, path.get());
    return path;
}

// Start to the waypoint nearest the walker, over the graph, then on to the target; a search
// without a route leaves the two straight legs.
void WalkPlanner::BuildRoute(const Point2& start, const Point2& target, WalkPath* path) const
{
    Waypoint* first = NearestVisibleWaypoint(start);
    Waypoint* last = NearestVisibleWaypoint(target);
    if (first == nullptr || last == nullptr) return;
    path->Append(start, first->Position(), kWalkAnimation);
    PathSearch(waypoints_, first, last).Run(kWalkAnimation, path);
    path->Append(path->Last()->end, target, kWalkAnimation);
    SmoothPath(path);
}

const Obstacle* WalkPlanner::FindObstacle(std::uint32_t x, std::uint32_t y) const
{
    for (const Obstacle* o : obstacles_)
        if (game::InsideInclusive(x, y, o->left, o->top, o->right, o->bottom)) return o;
    return nullptr;
}

const Obstacle* WalkPlanner::LineBlocked(const Point2& a, const Point2& b) const
{
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (const Obstacle* o : obstacles_) {
        float left = static_cast<float>(o->left), right = static_cast<float>(o->right);
        float top = static_cast<float>(o->top), bottom = static_cast<float>(o->bottom);
        // A segment whose bounding box misses the rectangle cannot meet one of its edges. A room
        // file may give the corners in either order; the edge test below does not mind, so
        // neither may the shortcut.
        if (maxX < std::min(left, right) || minX > std::max(left, right) || maxY < std::min(top, bottom) ||
            minY > std::max(top, bottom))
            continue;
        if (SegmentsIntersect(a, b, {left, top}, {right, top}) ||
            SegmentsIntersect(a, b, {left, bottom}, {right, bottom}) ||
            SegmentsIntersect(a, b, {left, bottom}, {left, top}) ||
            SegmentsIntersect(a, b, {right, bottom}, {right, top}))
            return o;
    }
    return nullptr;
}

Waypoint* WalkPlanner::NearestVisibleWaypoint(const Point2& p) const
{
    Waypoint* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& waypoint : waypoints_) {
        Point2 w = waypoint->Position();
        if (LineBlocked(p, w) != nullptr) continue;
        float distance = (w - p).Length();
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = waypoint.get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Moves a target that fell inside an obstacle to the free pixel just outside it nearest the
// click: below, above, left, right, earlier sides winning ties.
void WalkPlanner::AdjustTarget(Point2* target, const Obstacle& obstacle, std::int32_t clickX, std::int32_t clickY,
                               const ScreenRoundTrip& roundTrip) const
{
    Point2 click{static_cast<float>(clickX), static_cast<float>(clickY)};
    auto left = static_cast<std::int32_t>(obstacle.left), right = static_cast<std::int32_t>(obstacle.right);
    auto top = static_cast<std::int32_t>(obstacle.top), bottom = static_cast<std::int32_t>(obstacle.bottom);

    bool found = false;
    Point2 best;
    auto consider = [&](bool hasCandidate, const Point2& candidate) {
        if (!hasCandidate) return;
        if (!found || (candidate - click).Length() < (best - click).Length()) best = candidate;
        found = true;
    };
    Point2 candidate;
    if (bottom < game::kScreenHeight - kScreenMargin)
        consider(ScanRow(bottom + kScanDistance, left, right, click, &candidate), candidate);
    if (top > kScreenMargin) consider(ScanRow(top - kScanDistance, left, right, click, &candidate), candidate);
    if (left > kScreenMargin) consider(ScanColumn(left - kScanDistance, top, bottom, click, &candidate), candidate);
    if (right < game::kScreenWidth - kScreenMargin)
        consider(ScanColumn(right + kScanDistance, top, bottom, click, &candidate), candidate);
    if (!found) return;
    *target = best;
    NudgeTarget(target, roundTrip);
}

bool WalkPlanner::ScanRow(std::int32_t y, std::int32_t xFrom, std::int32_t xTo, const Point2& click, Point2* best) const
{
    return ScanPixels(xFrom, y, 1, 0, xTo - xFrom + 1, click, best);
}

bool WalkPlanner::ScanColumn(std::int32_t x, std::int32_t yFrom, std::int32_t yTo, const Point2& click,
                             Point2* best) const
{
    return ScanPixels(x, yFrom, 0, 1, yTo - yFrom + 1, click, best);
}

// The free pixel of the run nearest the click; the first one on ties.
bool WalkPlanner::ScanPixels(std::int32_t x, std::int32_t y, std::int32_t stepX, std::int32_t stepY, std::int32_t count,
                             const Point2& click, Point2* best) const
{
    bool found = false;
    float bestDistance = 0.0f;
    for (std::int32_t i = 0; i < count; ++i, x += stepX, y += stepY) {
        if (FindObstacle(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) != nullptr) continue;
        Point2 p{static_cast<float>(x), static_cast<float>(y)};
        float distance = (p - click).Length();
        if (!found || distance < bestDistance) {
            *best = p;
            bestDistance = distance;
            found = true;
        }
    }
    return found;
}

// The floor round trip can land a pixel back inside an obstacle; try small steps around it.
void WalkPlanner::NudgeTarget(Point2* target, const ScreenRoundTrip& roundTrip) const
{
    if (!roundTrip || RoundTripIsFree(*target, roundTrip)) return;
    const Point2 tries[] = {{target->x, target->y + kNudge},
                            {target->x, target->y - kNudge},
                            {target->x + kNudge, target->y},
                            {target->x - kNudge, target->y}};
    for (const Point2& point : tries) {
        if (RoundTripIsFree(point, roundTrip)) {
            *target = point;
            return;
        }
    }
}

bool WalkPlanner::RoundTripIsFree(const Point2& point, const ScreenRoundTrip& roundTrip) const
{
    const Point2 pixel = roundTrip(point);
    return FindObstacle(ToPixel(pixel.x), ToPixel(pixel.y)) == nullptr;
}

// Drops waypoints the walker can see past, pass after pass, until nothing merges.
void WalkPlanner::SmoothPath(WalkPath* path) const
{
    bool merged = true;
    while (merged && path->Count() > 1) {
        merged = false;
        PathSegment* segment = path->First();
        while (segment != nullptr) {
            PathSegment* next = segment->Next();
            if (next == nullptr) break;
            if (LineBlocked(segment->start, next->end) == nullptr) {
                segment->end = next->end;
                path->RemoveNext(segment);
                merged = true;
                segment = segment->Next();
            } else {
                segment = next;
            }
        }
    }
}
