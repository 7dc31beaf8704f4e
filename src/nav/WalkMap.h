#pragma once

#include <cstdint>
#include <memory>

#include "nav/Point2.h"

class CameraView;
class Character;
class Cursor;
class GameHost;
class Region;
class SequencePlayer;
class WalkPath;
class Waypoint;
struct Obstacle;
namespace platform {
class RenderDevice;
}

// The player's hold on the camera on screen: hot spots under the cursor, and clicks on the floor
// turned into walks around the camera's obstacles, over its waypoints where the way is blocked.
// Works in screen pixels; owns nothing.
class WalkMap {
public:
    WalkMap(platform::RenderDevice* device, CameraView* camera, Character* character, Cursor* cursor,
            SequencePlayer* sequencePlayer, GameHost* host);

    // The per-frame input step while the room takes input.
    void Update();
    // Shows the cursor of the region under it and plays the region's list on a click; true when
    // the click was taken by a region.
    bool HandleRegionUnderCursor();
    // Hands the character a path to the pixel; false when none could be made.
    bool RequestPath(std::int32_t x, std::int32_t y);

    // First obstacle containing the pixel, edges included.
    const Obstacle* FindObstacle(std::uint32_t x, std::uint32_t y) const;
    // First obstacle with an edge that the segment crosses or touches.
    const Obstacle* LineBlocked(const Point2& a, const Point2& b) const;
    // The nearest waypoint in clear sight of the point (the first on ties), or null.
    Waypoint* NearestVisibleWaypoint(const Point2& p) const;
    // First enabled region strictly containing the pixel.
    Region* FindRegion(std::uint32_t x, std::uint32_t y) const;

    CameraView* Camera() const { return camera_; }

private:
    void RunRegion(const Region& region);
    void AdjustTarget(Point2* target, const Obstacle& obstacle, std::int32_t clickX, std::int32_t clickY) const;
    bool ScanRow(std::int32_t y, std::int32_t xFrom, std::int32_t xTo, const Point2& click, Point2* best) const;
    bool ScanColumn(std::int32_t x, std::int32_t yFrom, std::int32_t yTo, const Point2& click, Point2* best) const;
    bool ScanPixels(std::int32_t x, std::int32_t y, std::int32_t stepX, std::int32_t stepY, std::int32_t count,
                    const Point2& click, Point2* best) const;
    void NudgeTarget(Point2* target) const;
    bool RoundTripIsFree(const Point2& point) const;
    void SmoothPath(WalkPath* path) const;
    void BuildRoute(const Point2& start, const Point2& target, WalkPath* path) const;

    platform::RenderDevice* device_;
    CameraView* camera_;
    Character* character_;
    Cursor* cursor_;
    SequencePlayer* sequencePlayer_;
    GameHost* host_;
};
