/*
 * Turns a room held in memory into a tree of X objects and writes it as text. Write builds the
 * tree from the top down, taking finished subtrees for cameras, regions and conditions from the
 * helpers, and gives it to the writer last. Fields have no names in the output: the order of the
 * Dword, Float and String calls is the record's layout and must agree with the registered
 * templates.
 */
#include "RoomFile.h"

#include "platform/xfile/XFile.h"
#include "room/CharacterLight.h"
#include "room/RoomTemplates.h"

using platform::XOutputObject;

namespace {

// Each record name used by the objects below is listed here; a new kind of record needs its name
// added as well as its template text.
const char* const kTemplateNames[] = {
    "D3DX_ROOMINFO",     "D3DX_SOUNDLIST",  "D3DX_SOUND",        "D3DX_CAMERALIST", "D3DX_CAMERA",
    "D3DX_OBSTACLELIST", "D3DX_OBSTACLE",   "D3DX_WAYPOINTLIST", "D3DX_WAYPOINT",   "D3DX_WAYPOINTLINK",
    "D3DX_OVERLAYLIST",  "D3DX_OVERLAY",    "D3DX_REGIONLIST",   "D3DX_REGION",     "D3DX_CONDITIONS",
    "D3DX_CONDITION",    "D3DX_ACTIONLIST", "D3DX_COMMAND",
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
    // The record's order is top, left, bottom, right, unlike the order of Rect's fields: left 10,
    // top 20, right 110, bottom 70 goes out as 20, 10, 70, 110.
    region.Dword(r.rect.top).Dword(r.rect.left).Dword(r.rect.bottom).Dword(r.rect.right).Dword(r.cursor);
    // An empty list is left out altogether, so a region without conditions has no D3DX_CONDITIONS
    // child.
    if (!r.conditions.empty()) region.AddChild(Conditions(r.conditions));
    for (const RoomFile::ActionList& l : r.lists) {
        XOutputObject& list = region.AddChild(XOutputObject("D3DX_ACTIONLIST"));
        if (!l.conditions.empty()) list.AddChild(Conditions(l.conditions));
        // Commands are numbered from 1, and the count restarts with each action list.
        std::uint32_t ordinal = 0;
        for (const RoomCommand& c : l.commands)
            list.AddChild(XOutputObject("D3DX_COMMAND"))
                .Dword(c.type)
                .String(c.text)
                .Dword(c.p1)
                .Dword(c.p2)
                .Dword(c.p3)
                .Dword(c.p4)
                .Dword(c.p5)
                .Dword(++ordinal);
    }
    return region;
}

XOutputObject CameraObject(const RoomFile::Camera& c)
{
    XOutputObject camera("D3DX_CAMERA");
    camera.Float(c.eye.x).Float(c.eye.y).Float(c.eye.z).Float(c.up.x).Float(c.up.y).Float(c.up.z);
    camera.Float(c.at.x).Float(c.at.y).Float(c.at.z).String(c.background);
    // The tag says that the next number is a light. An unlit camera writes two zeros whatever
    // `light` holds, so the record keeps its length.
    camera.Dword(c.lit ? characterlight::kTag : 0).Dword(c.lit ? c.light : 0);
    camera.Dword(c.noPlayer ? 1 : 0).Dword(c.id);
    // The four lists are written even when empty. Each is filled before the next is added, so no
    // reference into `camera` is used after it gains another child.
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
    // Nothing is sorted here: the overlays must already be in order of baseline.
    for (const RoomFile::Overlay& o : c.overlays) {
        XOutputObject& overlay = overlays.AddChild(XOutputObject("D3DX_OVERLAY"));
        overlay.Dword(o.baseline).String(o.image).Dword(o.x).Dword(o.y);
        if (!o.conditions.empty()) overlay.AddChild(Conditions(o.conditions));
    }
    XOutputObject& regions = camera.AddChild(XOutputObject("D3DX_REGIONLIST"));
    for (const RoomFile::Region& r : c.regions)
        regions.AddChild(RegionObject(r));
    return camera;
}

} // namespace

bool RoomFile::Write(const std::string& path, std::string* error) const
{
    platform::XWriter writer;
    if (!writer.RegisterTemplates(roomtemplates::DeclarationText(), error)) return false;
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
    // The writer's message is caught separately so that the path can go before it; `error` must
    // not be null.
    std::string why;
    if (!writer.WriteFile(path, &why)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}
