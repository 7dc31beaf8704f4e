#pragma once

#include <string_view>

#include "platform/xfile/XGuid.h"

// The eighteen templates of room files. Their GUIDs are what the reader looks for; the text
// declares them for reading and for tools that write room files.
namespace roomtemplates {

extern const platform::XGuid RoomInfo;
extern const platform::XGuid SoundList;
extern const platform::XGuid Sound;
extern const platform::XGuid CameraList;
extern const platform::XGuid Camera;
extern const platform::XGuid ObstacleList;
extern const platform::XGuid Obstacle;
extern const platform::XGuid WaypointList;
extern const platform::XGuid Waypoint;
extern const platform::XGuid WaypointLink;
extern const platform::XGuid OverlayList;
extern const platform::XGuid Overlay;
extern const platform::XGuid RegionList;
extern const platform::XGuid Region;
extern const platform::XGuid Conditions;
extern const platform::XGuid Condition;
extern const platform::XGuid ActionList;
extern const platform::XGuid Command;

// X text declaring all eighteen (open templates, so files may nest anything in them).
std::string_view DeclarationText();

} // namespace roomtemplates
