#pragma once

#include <cstdint>

class Waypoint;

// A room file's one-way link: the WaypointID of the waypoint it leads to.
struct WaypointLinkRecord {
    std::uint32_t targetId = 0;
};

// A link of a waypoint, bound to its target once the camera's waypoints are all known. The
// target stays null when no waypoint of the camera has the TargetID; searches skip such links.
class WaypointLink {
public:
    explicit WaypointLink(const WaypointLinkRecord* record)
        : record_(record)
    {}

    const WaypointLinkRecord* Record() const { return record_; }
    std::int32_t TargetId() const { return static_cast<std::int32_t>(record_->targetId); }
    Waypoint* Target() const { return target_; }
    void SetTarget(Waypoint* target) { target_ = target; }

private:
    const WaypointLinkRecord* record_;
    Waypoint* target_ = nullptr;
};
