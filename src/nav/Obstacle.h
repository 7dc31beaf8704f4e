#pragma once

#include <cstdint>

// A room file's obstacle: a screen rectangle the player cannot enter (edges included).
struct Obstacle {
    std::uint32_t top = 0;
    std::uint32_t left = 0;
    std::uint32_t bottom = 0;
    std::uint32_t right = 0;
};
