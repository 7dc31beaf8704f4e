#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>

#include "nav/Obstacle.h"
#include "nav/Waypoint.h"
#include "room/CameraView.h"
#include "room/Region.h"
#include "room/RoomRecords.h"

// A camera built in code: records live in deques so the view can point into them, as it points
// into a loaded room file.
class TestCamera {
public:
    TestCamera()
        : view(&record_)
    {}

    void AddObstacle(std::uint32_t left, std::uint32_t top, std::uint32_t right, std::uint32_t bottom)
    {
        obstacles_.push_back({top, left, bottom, right});
        view.AppendObstacle(&obstacles_.back());
    }

    Waypoint* AddWaypoint(std::uint32_t id, std::uint32_t x, std::uint32_t y)
    {
        waypoints_.push_back({x, y, id});
        return view.AppendWaypoint(&waypoints_.back());
    }

    // One-way link from -> to by identifier (the target may not exist).
    void Link(Waypoint* from, std::uint32_t targetId)
    {
        links_.push_back({targetId});
        from->AppendLink(&links_.back());
    }

    void LinkBoth(Waypoint* a, Waypoint* b)
    {
        Link(a, static_cast<std::uint32_t>(b->Id()));
        Link(b, static_cast<std::uint32_t>(a->Id()));
    }

    Region* AddRegion(std::uint32_t left, std::uint32_t top, std::uint32_t right, std::uint32_t bottom,
                      std::uint32_t cursorKind)
    {
        regions_.push_back({top, left, bottom, right, cursorKind});
        return view.AppendRegion(&regions_.back());
    }

    void SetNoPlayer(bool noPlayer) { record_.noPlayer = noPlayer ? 1 : 0; }

private:
    CameraRecord record_;
    std::deque<Obstacle> obstacles_;
    std::deque<WaypointRecord> waypoints_;
    std::deque<WaypointLinkRecord> links_;
    std::deque<RegionRecord> regions_;

public:
    CameraView view;
};
