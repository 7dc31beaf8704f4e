#pragma once

#include <cstdint>

#include "nav/WalkPlanner.h"
#include "sequence/GameServices.h"

class CameraView;
class Region;
class SequencePlayer;

// The player's hold on the camera on screen, once a frame: hot spots under the cursor, and
// clicks on the floor turned into walks that the camera's planner finds. Owns nothing.
class WalkMap {
public:
    WalkMap(const GameServices& services, CameraView& camera, SequencePlayer& sequencePlayer);

    // The per-frame input step while the room takes input.
    void Update();
    // Shows the cursor of the region under it and plays the region's list on a click; true when
    // the click was taken by a region.
    bool HandleRegionUnderCursor();
    // Hands the character a path to the pixel; false when none could be made.
    bool RequestPath(std::int32_t x, std::int32_t y);
    // The camera's obstacles and waypoints as they are now.
    WalkPlanner Planner() const;

    CameraView* Camera() const { return &camera_; }

private:
    void RunRegion(const Region& region);
    Point2 FloorRoundTrip(const Point2& pixel) const;

    GameHost& host_;
    CameraView& camera_;
    Character& character_;
    Cursor& cursor_;
    SequencePlayer& sequencePlayer_;
};
