#pragma once

#include <vector>

#include "rooms/CameraProjection.h"
#include "rooms/RoomSource.h"

struct Bounds {
    platform::Vec3 lo{1e30f, 1e30f, 1e30f};
    platform::Vec3 hi{-1e30f, -1e30f, -1e30f};
    void Add(const platform::Vec3& p);
    bool Empty() const { return lo.x > hi.x; }
    // The eight corners.
    std::vector<platform::Vec3> Corners() const;
};

// POV-Ray's "rotate <x, y, z>": about x, then y, then z, in degrees, in its left-handed frame.
platform::Vec3 PovRotate(platform::Vec3 p, const platform::Vec3& degrees);

// The world-space box around a prop after its rotation and translation.
Bounds PropBounds(const RoomProp& prop);
// The box around several props (a named group).
Bounds GroupBounds(const std::vector<const RoomProp*>& props);

// The screen pixels (left, top, right, bottom) around the part of a box that the camera shows:
// the box is cut at the near plane, as the renderer clips it, and its picture at the screen's
// edges. False when none of the box is on screen.
bool ScreenExtent(const Bounds& box, const CameraProjection& view, float extent[4]);
