#include "nav/FloorSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/GameConstants.h"
#include "nav/WalkPlanner.h"

namespace {

// The screen is searched on a grid this coarse, then pixel by pixel around the best point of it:
// a few tens of thousands of tests, once, for a place that was off the floor.
constexpr std::int32_t kGridStep = 4;

float OntoScreen(float v, std::int32_t size)
{
    if (!(v >= 0.0f)) return 0.0f; // NaN too
    return std::min(std::floor(v), static_cast<float>(size - 1));
}

class Search {
public:
    Search(const WalkPlanner& planner, const FloorTest& onFloor, const Point2& target)
        : planner_(planner),
          onFloor_(onFloor),
          target_(target)
    {}

    bool Usable(std::int32_t x, std::int32_t y) const
    {
        if (x < 0 || y < 0 || x >= game::kScreenWidth || y >= game::kScreenHeight) return false;
        if (planner_.FindObstacle(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) != nullptr)
            return false;
        return onFloor_({static_cast<float>(x), static_cast<float>(y)});
    }
    // Nearest to the target wins; the first found on ties.
    void Consider(std::int32_t x, std::int32_t y)
    {
        const Point2 p{static_cast<float>(x), static_cast<float>(y)};
        const float distance = (p - target_).Length();
        if (best_ && distance >= bestDistance_) return;
        if (!Usable(x, y)) return;
        best_ = p;
        bestDistance_ = distance;
    }
    const std::optional<Point2>& Best() const { return best_; }

private:
    const WalkPlanner& planner_;
    const FloorTest& onFloor_;
    Point2 target_;
    std::optional<Point2> best_;
    float bestDistance_ = 0.0f;
};

} // namespace

std::optional<Point2> NearestFloorPixel(const WalkPlanner& planner, const FloorTest& onFloor, const Point2& wanted)
{
    const Point2 target{OntoScreen(wanted.x, game::kScreenWidth), OntoScreen(wanted.y, game::kScreenHeight)};
    Search search(planner, onFloor, target);
    const auto x = static_cast<std::int32_t>(target.x), y = static_cast<std::int32_t>(target.y);
    if (search.Usable(x, y))
        return target.x == std::floor(wanted.x) && target.y == std::floor(wanted.y) ? wanted : target;
    for (std::int32_t gridY = 0; gridY < game::kScreenHeight; gridY += kGridStep)
        for (std::int32_t gridX = 0; gridX < game::kScreenWidth; gridX += kGridStep)
            search.Consider(gridX, gridY);
    if (!search.Best()) return std::nullopt;
    // The grid's nearest point and the pixels between it and its neighbours.
    const auto nearX = static_cast<std::int32_t>(search.Best()->x), nearY = static_cast<std::int32_t>(search.Best()->y);
    for (std::int32_t dy = -kGridStep; dy <= kGridStep; ++dy)
        for (std::int32_t dx = -kGridStep; dx <= kGridStep; ++dx)
            search.Consider(nearX + dx, nearY + dy);
    return search.Best();
}
