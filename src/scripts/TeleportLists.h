#pragma once

#include <cstdint>
#include <vector>

#include "nav/Point2.h"
#include "sequence/SequenceCommand.h"

// The teleporter pads of Dr Ozz's centre (room 5 camera 2) and where each one sends Vex.
namespace teleport {

struct PadEntry {
    int top, left, bottom, right; // screen rectangle, bounds inside
    std::uint32_t sound;
    Point2 destination;
    int number;
};

constexpr int kPadCount = 9;
extern const PadEntry kPads[kPadCount];

// Vex walks onto the pad, it hums, and he stands on its destination and says which pad it is.
std::vector<SequenceCommand> StepList(const PadEntry& pad);
std::vector<SequenceCommand> NotWorkingList();
// The voice, and then the lounge of the execution place.
std::vector<SequenceCommand> JourneyList();

} // namespace teleport
