#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class GameFlags;

// Where the story stands, as the flags (and the room Vex is in) tell it, and three hints for it:
// a nudge, a pointer, the answer.
struct HintStage {
    std::string_view name;  // a word for tests and for remembering what was shown
    std::string_view title; // what the hint screen calls the situation
    // Whether the flags are at this stage, given that no stage before it in the table is.
    bool (*reached)(const GameFlags& flags, std::uint32_t room);
    std::array<std::string_view, 3> hints;
};

// Rooms the way on leads through in order: the stages of each are tried in the table's order,
// the first that fits is where the story stands.
std::span<const HintStage> HintStages();
// Null when no stage fits.
const HintStage* StageOf(const GameFlags& flags, std::uint32_t room);
