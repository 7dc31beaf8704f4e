/*
 * Gives the eighteen room templates their identities, twice over: as GUID objects for comparing
 * with a file's objects, and as X text for registering or writing the same templates. The GUID
 * strings at the top feed only the objects; the text carries its own copy of each. Nothing here
 * ties the two together at build time, so a change to a GUID has to be made in both places.
 */
#include "room/RoomTemplates.h"

namespace roomtemplates {

namespace {
// Each string must match the GUID in angle brackets under the template of the same purpose in
// DeclarationText. With a mismatch, the text would declare one identity while the code looks for
// another. The order of the constants carries no meaning.
constexpr const char* kRoomInfo = "AA1308FD-FF98-4F6E-9A55-CD083178672F";
constexpr const char* kSoundList = "474B0438-E4EE-43EF-A01E-3F18F32BFEF3";
constexpr const char* kSound = "CDC3ED41-B991-4EEF-848E-0398444F6D9B";
constexpr const char* kCameraList = "0FC92315-6897-4F03-B2BD-A6CE20065861";
constexpr const char* kCamera = "53546DB6-3965-4020-805B-E331B0E9CEC6";
constexpr const char* kObstacleList = "DC5FD9C9-3599-4DF9-8FB3-ED77F85C6C02";
constexpr const char* kObstacle = "8BC86414-236A-48CB-A5B9-DA4F9DC68EE3";
constexpr const char* kWaypointList = "0F4D64EC-4432-4D60-943A-1C5B6522B48F";
constexpr const char* kWaypoint = "61F876AE-96F3-42F5-83EB-41BF6A5A72BD";
constexpr const char* kWaypointLink = "168EFD36-B105-4D4C-B0B1-4BA8D62C1415";
constexpr const char* kOverlayList = "55F088E2-56AE-4ACF-9D32-02700497A60F";
constexpr const char* kOverlay = "492A8019-C64E-48CF-BF6A-5E163ABFBD2B";
constexpr const char* kRegionList = "551B1C52-73F9-4737-BFD9-A48B15A610A9";
constexpr const char* kRegion = "2D7B0FF5-9E97-422B-A33F-37FAD2A75E8E";
constexpr const char* kConditions = "DACCED4A-433E-4FA3-91A6-2A8EA6B6D090";
constexpr const char* kCondition = "0A18E664-AFD8-4E9D-9D72-78A651EFC639";
constexpr const char* kActionList = "33107F9A-307A-4E21-A36B-A5F84FCB95DA";
constexpr const char* kCommand = "D9E8EA75-BF5C-43E5-B03C-EB3FB4B77C38";
} // namespace

// The header has to stay included above: a const at namespace scope is private to its source file
// unless an earlier extern declaration gives it external linkage. Unless FromString can run at
// compile time, these are filled during start-up, and the language sets no order between source
// files. A global elsewhere should therefore not read them in its own constructor.
const platform::XGuid RoomInfo = platform::XGuid::FromString(kRoomInfo);
const platform::XGuid SoundList = platform::XGuid::FromString(kSoundList);
const platform::XGuid Sound = platform::XGuid::FromString(kSound);
const platform::XGuid CameraList = platform::XGuid::FromString(kCameraList);
const platform::XGuid Camera = platform::XGuid::FromString(kCamera);
const platform::XGuid ObstacleList = platform::XGuid::FromString(kObstacleList);
const platform::XGuid Obstacle = platform::XGuid::FromString(kObstacle);
const platform::XGuid WaypointList = platform::XGuid::FromString(kWaypointList);
const platform::XGuid Waypoint = platform::XGuid::FromString(kWaypoint);
const platform::XGuid WaypointLink = platform::XGuid::FromString(kWaypointLink);
const platform::XGuid OverlayList = platform::XGuid::FromString(kOverlayList);
const platform::XGuid Overlay = platform::XGuid::FromString(kOverlay);
const platform::XGuid RegionList = platform::XGuid::FromString(kRegionList);
const platform::XGuid Region = platform::XGuid::FromString(kRegion);
const platform::XGuid Conditions = platform::XGuid::FromString(kConditions);
const platform::XGuid Condition = platform::XGuid::FromString(kCondition);
const platform::XGuid ActionList = platform::XGuid::FromString(kActionList);
const platform::XGuid Command = platform::XGuid::FromString(kCommand);

// The view points at a string literal, so it stays valid for the whole run and the caller has
// nothing to free.
std::string_view DeclarationText()
{
    // The header must be the first bytes of the text, which is why it follows the opening
    // parenthesis with no line break: "0303txt" says version 3.3 in text form, "0032" says 32-bit
    // floats. The order of the members is the order of the values in a file's data, so swapping
    // two of them changes how existing files are read. Obstacles and regions, for instance, give
    // top before left.
    static const char* const kText = R"(xof 0303txt 0032
template D3DX_ROOMINFO {
 <AA1308FD-FF98-4F6E-9A55-CD083178672F>
 STRING File;
 STRING Music;
 DWORD MusicID;
 DWORD RoomID;
 [...]
}
template D3DX_SOUNDLIST {
 <474B0438-E4EE-43EF-A01E-3F18F32BFEF3>
 [...]
}
template D3DX_SOUND {
 <CDC3ED41-B991-4EEF-848E-0398444F6D9B>
 STRING File;
 DWORD SoundID;
 [...]
}
template D3DX_CAMERALIST {
 <0FC92315-6897-4F03-B2BD-A6CE20065861>
 [...]
}
template D3DX_CAMERA {
 <53546DB6-3965-4020-805B-E331B0E9CEC6>
 FLOAT EyeX;
 FLOAT EyeY;
 FLOAT EyeZ;
 FLOAT UpX;
 FLOAT UpY;
 FLOAT UpZ;
 FLOAT AtX;
 FLOAT AtY;
 FLOAT AtZ;
 STRING Background;
 DWORD Reserved1;
 DWORD Reserved2;
 DWORD NoPlayer;
 DWORD CameraID;
 [...]
}
template D3DX_OBSTACLELIST {
 <DC5FD9C9-3599-4DF9-8FB3-ED77F85C6C02>
 [...]
}
template D3DX_OBSTACLE {
 <8BC86414-236A-48CB-A5B9-DA4F9DC68EE3>
 DWORD Top;
 DWORD Left;
 DWORD Bottom;
 DWORD Right;
 [...]
}
template D3DX_WAYPOINTLIST {
 <0F4D64EC-4432-4D60-943A-1C5B6522B48F>
 [...]
}
template D3DX_WAYPOINT {
 <61F876AE-96F3-42F5-83EB-41BF6A5A72BD>
 DWORD X;
 DWORD Y;
 DWORD WaypointID;
 [...]
}
template D3DX_WAYPOINTLINK {
 <168EFD36-B105-4D4C-B0B1-4BA8D62C1415>
 DWORD TargetID;
 [...]
}
template D3DX_OVERLAYLIST {
 <55F088E2-56AE-4ACF-9D32-02700497A60F>
 [...]
}
template D3DX_OVERLAY {
 <492A8019-C64E-48CF-BF6A-5E163ABFBD2B>
 DWORD Baseline;
 STRING Image;
 DWORD X;
 DWORD Y;
 [...]
}
template D3DX_REGIONLIST {
 <551B1C52-73F9-4737-BFD9-A48B15A610A9>
 [...]
}
template D3DX_REGION {
 <2D7B0FF5-9E97-422B-A33F-37FAD2A75E8E>
 DWORD Top;
 DWORD Left;
 DWORD Bottom;
 DWORD Right;
 DWORD CursorKind;
 [...]
}
template D3DX_CONDITIONS {
 <DACCED4A-433E-4FA3-91A6-2A8EA6B6D090>
 [...]
}
template D3DX_CONDITION {
 <0A18E664-AFD8-4E9D-9D72-78A651EFC639>
 DWORD Key;
 DWORD Value;
 [...]
}
template D3DX_ACTIONLIST {
 <33107F9A-307A-4E21-A36B-A5F84FCB95DA>
 [...]
}
template D3DX_COMMAND {
 <D9E8EA75-BF5C-43E5-B03C-EB3FB4B77C38>
 DWORD Type;
 STRING Text;
 DWORD P1;
 DWORD P2;
 DWORD P3;
 DWORD P4;
 DWORD P5;
 DWORD Ordinal;
 [...]
}
)";
    // The view's length is found by searching for the terminating zero, so the text must not
    // contain one.
    return kText;
}

} // namespace roomtemplates
