#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "rooms/props/Part.h"

// A room as content/rooms/*.json describes it, in world units (the floor is y = 0, the game's
// left-handed axes: x right, y up, z away from the usual camera).

struct Colour {
    float r = 1, g = 1, b = 1;
};

// A POV-Ray surface: a pattern mixing two colours, optional bumps and a finish.
struct Material {
    std::string pattern =
        "plain"; // plain, rock, granite, wood, bozo, brick, marble, crackle, gradient, checker, planks, agate, stripes
    Colour colour;
    Colour colour2{0.5f, 0.5f, 0.5f};
    float scale = 1;
    platform::Vec3 rotate; // degrees, applied to the pattern
    float bumps = 0;       // strength of a bump normal
    float bumpScale = 1;
    float specular = 0;
    float roughness = 0.05f;
    float reflection = 0;
    float ambient = 0.08f;
    float diffuse = 0.75f;
    float emission = 0; // glows: lamps, screens
    float filter = 0;   // see-through (glass)
    // A texture of POV-Ray's libraries ("T_Chrome_4A", "T_Stone21"...) in place of the pattern.
    std::string library;
    // Wear over the surface, each 0 (none) to 1: grime in blotches, rust patches, scratches,
    // dents, and dirt collecting at its foot `dirt` units up (where a wall meets the floor).
    float grime = 0, rust = 0, scratches = 0, dents = 0, dirt = 0;
    float streaks = 0; // water run down from above: dark, glossy lines
    float wearScale = 10;
    std::string relief; // a normal pattern of its own: crackle, wrinkles, dents, bumps, ripples
    float reliefDepth = 0.3f;
};

struct RoomProp {
    std::string name;
    std::string shape; // box, cylinder, cone, sphere, rock, torus, mesh, lathe, prism, text, or a part
    std::string material;
    platform::Vec3 a, b;                // box: corners; cylinder/cone: base and top centres
    float radius = 0, radius2 = 0;      // cylinder, sphere, rock, torus (minor), cone top
    platform::Vec3 rotate, translate;   // applied after the shape is made (degrees, units)
    std::vector<platform::Vec3> points; // mesh: triangles, three points each; lathe: (r, y) pairs in x, y
    std::string text;                   // text: the letters, centred on the origin, `radius` high, `radius2` deep
    bool obstacle = false;              // blocks walking on the floor under it
    float margin = 20;                  // how far around its footprint the player keeps away
    bool shadows = true;
    bool invisible = false; // not drawn: a place for a region or an obstacle (a character)
    // A named part of the library (props/): its pieces, made when the room is read, and the
    // room's materials for its surfaces (slot -> material).
    PartShape part;
    std::map<std::string, std::string> slotMaterials;
};

struct RoomLight {
    platform::Vec3 at;
    Colour colour;
    float intensity = 1;
    float fade = 0; // distance at which the light is at full strength; 0: no fall-off
    float area = 0; // soft shadow size in final quality; 0: a point light
    bool shadows = true;
    bool spot = false;
    platform::Vec3 pointAt;
    float radius = 20, falloff = 40; // spot cone, degrees
};

struct RoomWaypoint {
    std::uint32_t id = 0;
    float x = 0, z = 0;
    std::vector<std::uint32_t> links; // two-way
};

// A command as written in content ("WalkTo 500 600 wait"), resolved later per camera.
struct CommandSource {
    std::string line;
};

struct ActionListSource {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> conditions;
    std::vector<std::string> commands;
};

struct RegionSource {
    std::string prop;                        // a prop's screen box, or ...
    std::array<int, 4> rect{-1, -1, -1, -1}; // ... left, top, right, bottom pixels
    float pad = 0;                           // pixels added around a prop's box
    std::uint32_t cursor = 10;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> conditions;
    std::vector<ActionListSource> lists;
};

// A piece of a camera's picture rendered again with some props in other materials (a button
// lit), cut at a fixed screen place: the game draws it over the background there.
struct StillSource {
    std::string file;
    int x = 0, y = 0, width = 0, height = 0;
    std::map<std::string, std::string> swaps; // prop name -> material
};

// Props that can be taken: left out of the background and cut out of a render with them, the
// game draws them only while the conditions hold (the item still lies there).
struct ItemSource {
    std::string prop;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> conditions;
};

struct CameraSource {
    std::uint32_t id = 0;
    platform::Vec3 eye, at, up{0, 1, 0};
    std::string background; // file name of the rendered picture
    std::string picture;    // "render" (POV-Ray) or "menu" (drawn from `menu`)
    std::string menu;       // the menu screen's description, JSON text
    bool noPlayer = false;
    std::vector<std::string> foreground; // props cut out in front of the player
    std::vector<std::string> hidden;     // props left out of this camera's picture
    std::vector<RegionSource> regions;
    std::vector<std::array<int, 4>> extraObstacles; // left, top, right, bottom
    std::vector<StillSource> stills;
    std::vector<ItemSource> items;

    bool IsItem(const std::string& prop) const;
};

struct RoomSource {
    std::string file;
    std::uint32_t roomId = 0;
    std::string music;
    std::uint32_t musicId = 0;
    std::vector<std::pair<std::string, std::uint32_t>> sounds;
    std::map<std::string, Material> materials;
    std::vector<RoomProp> props;
    std::vector<RoomLight> lights;
    Colour ambient{0.1f, 0.1f, 0.1f};
    Colour sky{0, 0, 0};
    std::vector<std::array<float, 2>> walkable; // floor polygon, (x, z)
    std::vector<RoomWaypoint> waypoints;
    std::vector<CameraSource> cameras;
    std::string sourceName; // the content file, for messages
    // Rooms drawn before the world had its present units keep their numbers: the game sees the
    // room scaled by this factor about a floor point (a fixed place, which so stays put). Scaling
    // scene and cameras together leaves every picture and screen place as it was.
    float scale = 1;
    platform::Vec3 scalePivot;

    // A point of the source in the game's world units.
    platform::Vec3 ToWorld(const platform::Vec3& p) const { return scalePivot + (p - scalePivot) * scale; }

    // Props may share a name: together they make one thing (a frame of beams, a pile of cans).
    std::vector<const RoomProp*> FindProps(const std::string& name) const;
    const CameraSource* FindCamera(std::uint32_t id) const;
};
