#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xfile/XOutputObject.h"

class RoomData;

// Room files for tests, made in code: objects built with the room templates, written in the
// text form (with the templates declared, as real room files have them) or the binary form.
namespace roomfiles {

platform::XOutputObject RoomInfo(const std::string& file, const std::string& music, std::uint32_t musicId,
                                 std::uint32_t roomId);
platform::XOutputObject Sound(const std::string& file, std::uint32_t soundId);
platform::XOutputObject Camera(std::uint32_t cameraId, const std::string& background, std::uint32_t noPlayer = 0);
platform::XOutputObject Obstacle(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right);
platform::XOutputObject Waypoint(std::uint32_t x, std::uint32_t y, std::uint32_t id,
                                 const std::vector<std::uint32_t>& targets);
platform::XOutputObject Overlay(std::uint32_t baseline, const std::string& image, std::uint32_t x, std::uint32_t y);
platform::XOutputObject Region(std::uint32_t top, std::uint32_t left, std::uint32_t bottom, std::uint32_t right,
                               std::uint32_t cursorKind);
platform::XOutputObject Condition(std::uint32_t key, std::uint32_t value);
platform::XOutputObject Command(std::uint32_t type, const std::string& text, std::uint32_t p1 = 0, std::uint32_t p2 = 0,
                                std::uint32_t p3 = 0, std::uint32_t p4 = 0, std::uint32_t p5 = 0);
// A holder object ("D3DX_CAMERALIST", "D3DX_CONDITIONS", "D3DX_ACTIONLIST"...) with children.
platform::XOutputObject List(const std::string& templateName, std::vector<platform::XOutputObject> children);

// A room exercising every template, repeats, children out of order, references and objects of
// other templates.
std::vector<platform::XOutputObject> FullRoom();

std::string TextForm(const std::vector<platform::XOutputObject>& objects);
std::string BinaryForm(const std::vector<platform::XOutputObject>& objects);
void WriteFile(const std::string& path, const std::string& bytes);

// Every structure of the room, one line each, for comparing two loads.
std::string Describe(const RoomData& room);

// The menu room the game starts in, for tests of the running game: "GUI.X" in the working
// directory with two cameras, each with its own 32-bit background, one overlay in camera 1 and
// a region there whose list shows a line and switches to camera 2.
struct MenuRoom {
    static constexpr std::uint32_t kOverlayLeft = 600, kOverlayTop = 500, kOverlaySize = 64;
    static constexpr std::uint32_t kOverlayColour = 0xFF00FF80u;
    static constexpr std::uint32_t kRegionTop = 100, kRegionLeft = 100, kRegionBottom = 300, kRegionRight = 400;
    static constexpr const char* kLine = "The door is locked.";

    static void Write();
    // The background pixel of camera 1 or 2 at (x, y), opaque.
    static std::uint32_t Background(std::uint32_t camera, std::uint32_t x, std::uint32_t y);
    static bool UnderOverlay(std::uint32_t x, std::uint32_t y);
};

// Rooms for tests of saving, the panel and the menu screens: "GUI.X" (room 9) with the main menu
// (camera 1) and the screens of cameras 4 to 7, without a player; "Lab.x" (room 2) with two
// cameras showing the player; "Korvath.x" (room 7) with one. A region of the main menu starts
// the game in the lab's camera 2.
struct PlayRooms {
    static constexpr std::uint32_t kNewGameTop = 100, kNewGameLeft = 100, kNewGameBottom = 300, kNewGameRight = 400;
    static constexpr std::uint32_t kMenuColour = 0xFF102030u;
    static constexpr std::uint32_t kLabColour = 0xFF306020u;
    static void Write();
};

} // namespace roomfiles
