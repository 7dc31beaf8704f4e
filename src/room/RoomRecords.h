#pragma once

#include <cstdint>
#include <string>

// The records of a room file, decoded once from the document and kept alive with it. Screen
// coordinates are unsigned pixels of the 1024x768 screen.

struct RoomInfoRecord {
    std::string file;  // the room's own file name, as ChangeRoom and save games use it
    std::string music; // "" for none
    std::uint32_t musicId = 0;
    std::uint32_t roomId = 0;
};

struct SoundRecord {
    std::string file; // "" registers nothing
    std::uint32_t soundId = 0;
};

struct CameraRecord {
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    float upX = 0, upY = 0, upZ = 0;
    float atX = 0, atY = 0, atZ = 0;
    std::string background;
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    std::uint32_t noPlayer = 0; // nonzero: the player is neither drawn, moved nor walked here
    std::uint32_t cameraId = 0;
};

struct OverlayRecord {
    std::uint32_t baseline = 0; // screen y of the foot line
    std::string image;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

struct RegionRecord {
    std::uint32_t top = 0;
    std::uint32_t left = 0;
    std::uint32_t bottom = 0;
    std::uint32_t right = 0;
    std::uint32_t cursorKind = 0;
};
