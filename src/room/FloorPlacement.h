#pragma once

#include <string>

#include "nav/Point2.h"

class CameraView;
class Character;

// Where the player is put when a room is entered at a screen point: that point when he can
// stand there, else the nearest point of the camera's floor, with one line on stderr naming the
// room (a save may place him anywhere: off the screen, in a wall, above the horizon, where he
// was lost and no click brought him back). Cameras without the player take any point.
Point2 PlaceOnFloor(const CameraView& camera, const Character& player, const Point2& asked, const std::string& room);
