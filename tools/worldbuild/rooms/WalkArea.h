#pragma once

#include <string>
#include <vector>

#include "rooms/CameraProjection.h"
#include "rooms/RoomFile.h"
#include "rooms/RoomSource.h"

// What one camera lets the player walk on, in the engine's terms: screen rectangles covering
// every pixel whose floor point is off the walkable floor or too close to an obstacle prop,
// and the room's waypoints that this camera sees, linked where a straight walk is clear.
class WalkArea {
public:
    static constexpr int kCell = 8; // pixels per side of the grid the rectangles are made of

    WalkArea(const RoomSource& room, const CameraSource& camera);

    const std::vector<RoomFile::Rect>& Obstacles() const { return obstacles_; }
    std::vector<RoomFile::Waypoint> Waypoints(std::vector<std::string>* warnings) const;
    // Whether a screen point is free to stand on (inside no obstacle, edges included).
    bool IsFree(int x, int y) const;
    // The engine's straight-walk test: does the segment cross an obstacle's edge?
    bool LineBlocked(float ax, float ay, float bx, float by) const;

private:
    bool WalkableGround(float x, float z) const;
    void Build();

    const RoomSource& room_;
    const CameraSource& camera_;
    CameraProjection projection_;
    std::vector<RoomFile::Rect> obstacles_;
};
