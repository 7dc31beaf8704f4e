#pragma once

#include <cstdint>
#include <string>

#include "sequence/CommandType.h"

// One step of an action sequence. Fields keep the order of the room file's command record;
// builders leave unused parameters 0 and the text "" (designated initialisers do both).
struct SequenceCommand {
    CommandType type = CommandType::FacePoint;
    std::string text{};
    std::uint32_t p1 = 0;
    std::uint32_t p2 = 0;
    std::uint32_t p3 = 0;
    std::uint32_t p4 = 0;
    std::uint32_t p5 = 0;      // nonzero: a left click may end a blocking Wait or PlaySound
    std::uint32_t ordinal = 0; // position in its list, for readers; the player ignores it
};
