/*
 * Finds a route in two passes that communicate through the waypoints themselves. The first spreads
 * out from the start, writing costs and settled distances; the second walks back from the goal by
 * those values and overwrites costs as it goes. This scratch state lives in the shared graph, so
 * every run resets it first and two searches must not overlap on the same waypoints.
 */
#include "nav/PathSearch.h"

#include "nav/PriorityQueue.h"
#include "nav/WalkPath.h"
#include "nav/Waypoint.h"

namespace {

// Whole pixels, truncated: link lengths add up as integers.
std::int32_t Distance(const Waypoint& a, const Waypoint& b)
{
    return static_cast<std::int32_t>((b.Position() - a.Position()).Length());
}

} // namespace

PathSearch::PathSearch(std::span<const std::unique_ptr<Waypoint>> waypoints, Waypoint* start, Waypoint* goal)
    : waypoints_(waypoints),
      start_(start),
      goal_(goal)
{}

void PathSearch::Run(std::int32_t animationIndex, WalkPath* path)
{
    if (start_ == nullptr || goal_ == nullptr || path == nullptr) return;
    ResetWaypoints();
    start_->SetCost(0);
    if (!Expand()) return;

    std::vector<Step> steps = ReadBack();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        path->Append(step->from->Position(), step->to->Position(), animationIndex);
}

void PathSearch::ResetWaypoints()
{
    for (const auto& waypoint : waypoints_) {
        // Both passes test for -1 as "not reached". The zero distance below is what the start
        // expands from, as it never goes through the queue.
        waypoint->SetCost(-1);
        waypoint->SetSettledDistance(0);
    }
}

// Returns true once the goal leaves the queue, false when the queue runs dry first.
bool PathSearch::Expand()
{
    PriorityQueue queue(static_cast<std::int32_t>(waypoints_.size()));
    Waypoint* p = start_;
    while (p->Id() != goal_->Id()) {
        for (const WaypointLink& link : p->Links()) {
            Waypoint* q = link.Target();
            if (q == nullptr || q->GetCost() != -1) continue;
            // Must precede the push, because the queue orders by cost. It also stops a second push
            // of the same waypoint, so one slot per waypoint is enough.
            q->SetCost(p->SettledDistance() + Distance(*p, *q));
            queue.Push(q);
        }
        p = static_cast<Waypoint*>(queue.Pop());
        if (p == nullptr) return false;
        p->SetSettledDistance(p->GetCost());
    }
    return true;
}

// Goal-side first; each step runs from the waypoint nearer the start to the one nearer the goal.
auto PathSearch::ReadBack() -> std::vector<Step>
{
    std::vector<Step> steps;
    Waypoint* n = goal_;
    while (n->Id() != start_->Id()) {
        Waypoint* best = nullptr;
        for (const WaypointLink& link : n->Links()) {
            Waypoint* q = link.Target();
            if (q == nullptr || q->GetCost() == -1) continue;
            // The largest difference means the lowest cost: with a settled distance of 100, costs
            // 60 and 70 give 40 and 30, and 60 wins. The difference then replaces the cost, which
            // is what the comparison with best reads.
            std::int32_t b = n->SettledDistance() - q->GetCost();
            if (q->Id() == start_->Id()) {
                q->SetCost(b);
                steps.push_back({q, n});
                return steps;
            }
            if (best == nullptr || b > best->GetCost()) {
                q->SetCost(b);
                best = q;
            }
        }
        if (best == nullptr) return steps;
        steps.push_back({best, n});
        // Hides the chosen waypoint from later scans, so the walk back cannot circle.
        best->SetCost(-1);
        n = best;
    }
    return steps;
}
