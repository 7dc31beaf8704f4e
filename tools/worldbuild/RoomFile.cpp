#include "RoomFile.h"

#include "platform/xfile/XFile.h"

using platform::XOutputObject;

const char* RoomFile::TemplateText()
{
    return R"(xof 0303txt 0032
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
}
)";
}

namespace {

const char* const kTemplateNames[] = {
    "D3DX_ROOMINFO",    "D3DX_SOUNDLIST",  "D3DX_SOUND",        "D3DX_CAMERALIST", "D3DX_CAMERA",
    "D3DX_OBSTACLELIST", "D3DX_OBSTACLE",  "D3DX_WAYPOINTLIST", "D3DX_WAYPOINT",   "D3DX_WAYPOINTLINK",
    "D3DX_OVERLAYLIST", "D3DX_OVERLAY",    "D3DX_REGIONLIST",   "D3DX_REGION",     "D3DX_CONDITIONS",
    "D3DX_CONDITION",   "D3DX_ACTIONLIST", "D3DX_COMMAND",
};

XOutputObject Conditions(const RoomFile::Conditions& conditions)
{
    XOutputObject list("D3DX_CONDITIONS");
    for (const auto& [key, value] : conditions)
        list.AddChild(XOutputObject("D3DX_CONDITION")).Dword(key).Dword(value);
    return list;
}

XOutputObject RegionObject(const RoomFile::Region& r)
{
    XOutputObject region("D3DX_REGION");
    region.Dword(r.rect.top).Dword(r.rect.left).Dword(r.rect.bottom).Dword(r.rect.right).Dword(r.cursor);
    if (!r.conditions.empty())
        region.AddChild(Conditions(r.conditions));
    for (const RoomFile::ActionList& l : r.lists) {
        XOutputObject& list = region.AddChild(XOutputObject("D3DX_ACTIONLIST"));
        if (!l.conditions.empty())
            list.AddChild(Conditions(l.conditions));
        std::uint32_t ordinal = 0;
        for (const RoomCommand& c : l.commands)
            list.AddChild(XOutputObject("D3DX_COMMAND"))
                .Dword(c.type).String(c.text).Dword(c.p1).Dword(c.p2).Dword(c.p3).Dword(c.p4).Dword(c.p5)
                .Dword(++ordinal);
    }
    return region;
}

XOutputObject CameraObject(const RoomFile::Camera& c)
{
    XOutputObject camera("D3DX_CAMERA");
    camera.Float(c.eye.x).Float(c.eye.y).Float(c.eye.z).Float(c.up.x).Float(c.up.y).Float(c.up.z);
    camera.Float(c.at.x).Float(c.at.y).Float(c.at.z).String(c.background).Dword(0).Dword(0);
    camera.Dword(c.noPlayer ? 1 : 0).Dword(c.id);
    XOutputObject& obstacles = camera.AddChild(XOutputObject("D3DX_OBSTACLELIST"));
    for (const RoomFile::Rect& r : c.obstacles)
        obstacles.AddChild(XOutputObject("D3DX_OBSTACLE")).Dword(r.top).Dword(r.left).Dword(r.bottom).Dword(r.right);
    XOutputObject& waypoints = camera.AddChild(XOutputObject("D3DX_WAYPOINTLIST"));
    for (const RoomFile::Waypoint& w : c.waypoints) {
        XOutputObject& wp = waypoints.AddChild(XOutputObject("D3DX_WAYPOINT"));
        wp.Dword(w.x).Dword(w.y).Dword(w.id);
        for (std::uint32_t target : w.links)
            wp.AddChild(XOutputObject("D3DX_WAYPOINTLINK")).Dword(target);
    }
    XOutputObject& overlays = camera.AddChild(XOutputObject("D3DX_OVERLAYLIST"));
    for (const RoomFile::Overlay& o : c.overlays)
        overlays.AddChild(XOutputObject("D3DX_OVERLAY")).Dword(o.baseline).String(o.image).Dword(o.x).Dword(o.y);
    XOutputObject& regions = camera.AddChild(XOutputObject("D3DX_REGIONLIST"));
    for (const RoomFile::Region& r : c.regions)
        regions.AddChild(RegionObject(r));
    return camera;
}

}  // namespace

bool RoomFile::Write(const std::string& path, std::string* error) const
{
    platform::XWriter writer;
    if (!writer.RegisterTemplates(TemplateText(), error))
        return false;
    for (const char* name : kTemplateNames)
        writer.DeclareTemplate(name);
    XOutputObject info("D3DX_ROOMINFO", "Room");
    info.String(file).String(music).Dword(musicId).Dword(roomId);
    XOutputObject& soundList = info.AddChild(XOutputObject("D3DX_SOUNDLIST"));
    for (const auto& [soundFile, id] : sounds)
        soundList.AddChild(XOutputObject("D3DX_SOUND")).String(soundFile).Dword(id);
    XOutputObject& cameraList = info.AddChild(XOutputObject("D3DX_CAMERALIST"));
    for (const Camera& c : cameras)
        cameraList.AddChild(CameraObject(c));
    writer.AddObject(std::move(info));
    std::string why;
    if (!writer.WriteFile(path, &why)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}
