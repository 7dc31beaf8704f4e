/*
 * Gathers what a room file gives one camera and answers lookups on it by plain scans in file
 * order. Waypoints, overlays and regions are created here from their records and live as long as
 * the view, while obstacles are only pointed to. Links, regions and overlays keep the result of
 * the last resolve or update call until the next one.
 */
#include "room/CameraView.h"

CameraView::CameraView(const CameraRecord* record)
    : record_(record)
{}

CameraView::~CameraView() = default;

const Obstacle* CameraView::AppendObstacle(const Obstacle* obstacle)
{
    if (obstacle != nullptr) obstacles_.push_back(obstacle);
    return obstacle;
}

Waypoint* CameraView::AppendWaypoint(const WaypointRecord* record)
{
    if (record == nullptr) return nullptr;
    return waypoints_.emplace_back(std::make_unique<Waypoint>(record)).get();
}

Overlay* CameraView::AppendOverlay(const OverlayRecord* record, Sprite* sprite, platform::RenderDevice* device)
{
    if (record == nullptr) return nullptr;
    return overlays_.emplace_back(std::make_unique<Overlay>(record, sprite, device)).get();
}

Region* CameraView::AppendRegion(const RegionRecord* record)
{
    if (record == nullptr) return nullptr;
    return regions_.emplace_back(std::make_unique<Region>(record)).get();
}

Waypoint* CameraView::FindWaypoint(std::int32_t waypointId) const
{
    for (const auto& waypoint : waypoints_)
        if (waypoint->Id() == waypointId) return waypoint.get();
    return nullptr;
}

void CameraView::ResolveLinks()
{
    // Needs the complete waypoint list, since a link may name a waypoint that stands later in the
    // file.
    for (const auto& waypoint : waypoints_)
        for (WaypointLink& link : waypoint->Links())
            link.SetTarget(FindWaypoint(link.TargetId()));
}

void CameraView::UpdateRegions(const GameFlags* flags)
{
    for (const auto& region : regions_)
        region->UpdateConditions(flags);
}

void CameraView::UpdateOverlays(const GameFlags* flags)
{
    for (const auto& overlay : overlays_)
        overlay->UpdateConditions(flags);
}

// A region starts out disabled, so nothing is found here before the first UpdateRegions.
Region* CameraView::FindRegion(std::uint32_t x, std::uint32_t y) const
{
    for (const auto& region : regions_)
        if (region->IsEnabled() && region->Contains(x, y)) return region.get();
    return nullptr;
}
