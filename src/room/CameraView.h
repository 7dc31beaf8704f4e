#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "nav/Obstacle.h"
#include "nav/Waypoint.h"
#include "room/Overlay.h"
#include "room/Region.h"
#include "room/RoomRecords.h"

class GameFlags;
class Sprite;
namespace platform {
class RenderDevice;
}

// One fixed camera of a room with everything the room file gives it, in file order: obstacles,
// the waypoint graph, foreground overlays and mouse regions.
class CameraView {
public:
    explicit CameraView(const CameraRecord* record);
    ~CameraView();
    CameraView(const CameraView&) = delete;
    CameraView& operator=(const CameraView&) = delete;

    const CameraRecord* Record() const { return record_; }
    std::uint32_t CameraId() const { return record_->cameraId; }
    bool IsNoPlayer() const { return record_->noPlayer != 0; }

    // Appends ignore null records and return the new element (or null).
    const Obstacle* AppendObstacle(const Obstacle* obstacle);
    Waypoint* AppendWaypoint(const WaypointRecord* record);
    Overlay* AppendOverlay(const OverlayRecord* record, Sprite* sprite, platform::RenderDevice* device);
    Region* AppendRegion(const RegionRecord* record);

    const std::vector<const Obstacle*>& Obstacles() const { return obstacles_; }
    const std::vector<std::unique_ptr<Waypoint>>& Waypoints() const { return waypoints_; }
    const std::vector<std::unique_ptr<Overlay>>& Overlays() const { return overlays_; }
    const std::vector<std::unique_ptr<Region>>& Regions() const { return regions_; }
    std::int32_t ObstacleCount() const { return static_cast<std::int32_t>(obstacles_.size()); }
    std::int32_t WaypointCount() const { return static_cast<std::int32_t>(waypoints_.size()); }
    std::int32_t OverlayCount() const { return static_cast<std::int32_t>(overlays_.size()); }
    std::int32_t RegionCount() const { return static_cast<std::int32_t>(regions_.size()); }

    // First enabled region strictly containing the pixel, or null.
    Region* FindRegion(std::uint32_t x, std::uint32_t y) const;
    // The first waypoint in file order with that WaypointID, or null.
    Waypoint* FindWaypoint(std::int32_t waypointId) const;
    // Binds every link to the first waypoint with its TargetID; unmatched links stay unbound.
    void ResolveLinks();
    // Recomputes the enabled mark of every region and of every region's action lists.
    void UpdateRegions(const GameFlags* flags);
    // Recomputes which items among the overlays are shown.
    void UpdateOverlays(const GameFlags* flags);

private:
    const CameraRecord* record_;
    std::vector<const Obstacle*> obstacles_;
    std::vector<std::unique_ptr<Waypoint>> waypoints_;
    std::vector<std::unique_ptr<Overlay>> overlays_;
    std::vector<std::unique_ptr<Region>> regions_;
};
