#pragma once

#include <cstdint>
#include <vector>

#include "nav/Point2.h"
#include "nav/PriorityQueueItem.h"
#include "nav/WaypointLink.h"

// A room file's waypoint: screen position and the waypoint's number within its camera.
struct WaypointRecord {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t waypointId = 0;
};

// A node of a camera's waypoint graph. Besides its record and links it carries the two values
// a path search writes: the cost when first reached (-1: unreached) and the settled distance.
class Waypoint final : public PriorityQueueItem {
public:
    explicit Waypoint(const WaypointRecord* record)
        : record_(record)
    {}

    std::int32_t GetCost() const override { return cost_; }
    void SetCost(std::int32_t cost) override { cost_ = cost; }

    const WaypointRecord* Record() const { return record_; }
    std::int32_t Id() const { return static_cast<std::int32_t>(record_->waypointId); }
    Point2 Position() const { return {static_cast<float>(record_->x), static_cast<float>(record_->y)}; }

    // A null record adds nothing.
    void AppendLink(const WaypointLinkRecord* record);
    // In file order.
    std::vector<WaypointLink>& Links() { return links_; }
    const std::vector<WaypointLink>& Links() const { return links_; }
    std::int32_t LinkCount() const { return static_cast<std::int32_t>(links_.size()); }

    std::int32_t SettledDistance() const { return settledDistance_; }
    void SetSettledDistance(std::int32_t distance) { settledDistance_ = distance; }

private:
    const WaypointRecord* record_;
    std::vector<WaypointLink> links_;
    std::int32_t settledDistance_ = 0;
    std::int32_t cost_ = -1;
};
