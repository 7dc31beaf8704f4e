#pragma once

#include <functional>
#include <optional>

#include "nav/Point2.h"

class WalkPlanner;

// Whether the walker could stand at a screen pixel as the camera sees it (below the horizon,
// in front of the camera...): the caller's knowledge, not the walk geometry's.
using FloorTest = std::function<bool(const Point2&)>;

// The pixel nearest `wanted` on the screen, outside every obstacle and on the floor by
// `onFloor`: `wanted` itself when it is one. A point off the screen (a save may say anything)
// is first brought onto its nearest edge. Nothing when the camera shows no floor at all.
std::optional<Point2> NearestFloorPixel(const WalkPlanner& planner, const FloorTest& onFloor, const Point2& wanted);
