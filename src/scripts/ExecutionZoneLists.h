#pragma once

#include <cstdint>
#include <vector>

#include "sequence/SequenceCommand.h"

class GameFlags;

// The command lists of the execution zone (room 7): the power unit opening, and the end of the
// three minutes.
namespace zone {

constexpr std::uint32_t kArrivalCamera = 1;
constexpr std::uint32_t kWalkwayCamera = 2;
constexpr std::uint32_t kGridCamera = 3;
constexpr std::uint32_t kExecutionCamera = 4;

// What the light of the execution spot (ExecutionLightScript, camera 4) is told to show; a
// signal's p4 and p5 are the screen point it falls on.
constexpr std::uint32_t kLightsOut = 0;
constexpr std::uint32_t kEmitterCharging = 1;
constexpr std::uint32_t kEmitterFiring = 2;
constexpr std::uint32_t kTeleportDeparture = 3;
// Where the emitter's lamp hangs over the ring (world units, Korvath.x).
inline constexpr float kEmitterLamp[3] = {-4.0f, 298.0f, 430.0f};
// The execution spot on the ring, and where Vex looks from it (camera 4's pixels).
constexpr std::uint32_t kSpotX = 515, kSpotY = 587;

// A signal to the light of the execution spot, falling on (x, y).
SequenceCommand LightSignal(std::uint32_t code, std::uint32_t x, std::uint32_t y);
// A fade to or from white, the colour of a flash.
SequenceCommand WhiteFade(CommandType type);

// The item the teleporter is in, when Vex brought it into the zone (the device itself or the
// toy with it); 0 when he left it at the desk.
std::int32_t CarriedDevice(const GameFlags& flags);

// The grid's rules, the first time Vex stands at it.
std::vector<SequenceCommand> GridRulesList();
// Every light of the grid out: the unit opens and Vex is back at the arrival. The line says
// what the power did for the device: `carried` is the item it is in (the device itself or the
// toy with it), or 0 when Vex left it at the desk.
std::vector<SequenceCommand> GridSolvedList(std::int32_t carried);
// Vex walks to the spot and the Korvath does its work: the emitter charges over his last line,
// fires its beam down on him as he throws up his arms, and the picture burns out to white;
// the closing card is the menu room's camera (executed or stranded). x, y: where Vex stands
// when the time runs out.
std::vector<SequenceCommand> TimeOutList(std::uint32_t card, std::uint32_t x, std::uint32_t y);

} // namespace zone
