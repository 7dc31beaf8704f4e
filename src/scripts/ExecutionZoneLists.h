#pragma once

#include <cstdint>
#include <vector>

#include "sequence/SequenceCommand.h"

// The command lists of the execution zone (room 7): the power unit opening, and the end of the
// three minutes.
namespace zone {

constexpr std::uint32_t kArrivalCamera = 1;
constexpr std::uint32_t kWalkwayCamera = 2;
constexpr std::uint32_t kGridCamera = 3;
constexpr std::uint32_t kExecutionCamera = 4;

// Every light of the grid out: the unit opens and Vex is back at the arrival.
std::vector<SequenceCommand> GridSolvedList();
// Vex walks to the spot and the Korvath does its work; the closing card is the menu room's
// camera (executed or stranded). x, y: where Vex stands when the time runs out.
std::vector<SequenceCommand> TimeOutList(std::uint32_t card, std::uint32_t x, std::uint32_t y);

} // namespace zone
