#pragma once

#include <cstdint>
#include <string>

#include "sequence/CommandType.h"

// One command record as the room file stores it (type, text, p1 to p5).
struct RoomCommand {
    std::uint32_t type = 0;
    std::string text;
    std::uint32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0;

    bool Is(CommandType t) const { return type == static_cast<std::uint32_t>(t); }
};
