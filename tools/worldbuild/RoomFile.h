#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RoomCommand.h"
#include "platform/Math.h"

// A room file's content in screen terms, ready to be written: what the game reads.
struct RoomFile {
    struct Rect {
        std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Waypoint {
        std::uint32_t id = 0, x = 0, y = 0;
        std::vector<std::uint32_t> links;
    };
    using Conditions = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    struct Overlay {
        std::uint32_t baseline = 0;
        std::string image;
        std::uint32_t x = 0, y = 0;
        Conditions conditions; // an item's: drawn only while they hold, never in the background
    };
    struct ActionList {
        Conditions conditions;
        std::vector<RoomCommand> commands;
    };
    struct Region {
        Rect rect;
        std::uint32_t cursor = 0;
        Conditions conditions;
        std::vector<ActionList> lists;
    };
    struct Camera {
        std::uint32_t id = 0;
        platform::Vec3 eye, up, at;
        std::string background;
        bool noPlayer = false;
        bool lit = false;        // characters here take `light`; else they are drawn unlit
        std::uint32_t light = 0; // 0xFFRRGGBB: FF the floor's brightness where it was measured
        std::vector<Rect> obstacles;
        std::vector<Waypoint> waypoints;
        std::vector<Overlay> overlays; // by increasing baseline
        std::vector<Region> regions;
    };

    std::string file;
    std::string music;
    std::uint32_t musicId = 0;
    std::uint32_t roomId = 0;
    std::vector<std::pair<std::string, std::uint32_t>> sounds;
    std::vector<Camera> cameras;

    // The X text of the room with its eighteen templates declared; false with the writer's
    // complaint if a record does not fit its template.
    bool Write(const std::string& path, std::string* error) const;
};
