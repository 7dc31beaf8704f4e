#pragma once

#include <cstdint>

// Rooms, story flags and sounds that the scripts, the items and the script table share. A key
// written twice would be a story bug nobody sees, so each one is written here and nowhere else.
namespace story {

// Room numbers.
inline constexpr std::uint32_t kMarloRoom = 1;
inline constexpr std::uint32_t kMineRoom = 2;
inline constexpr std::uint32_t kHallwayRoom = 3;
inline constexpr std::uint32_t kTeleportCentreRoom = 5;
inline constexpr std::uint32_t kLoungeRoom = 6;
inline constexpr std::uint32_t kExecutionZoneRoom = 7;
inline constexpr std::uint32_t kEndSequenceRoom = 8;

// The lounge's own view, where the guard sits at his desk.
inline constexpr std::uint32_t kLoungeCamera = 1;
// The guard's desk of the lounge, where the item for the execution zone is chosen.
inline constexpr std::uint32_t kItemChoiceCamera = 3;

// Story flags. A talk flag is raised when Vex asks to talk; a stage flag counts the talks had.
inline constexpr std::uint32_t kMarloTalkFlag = 2;
inline constexpr std::uint32_t kMarloStageFlag = 3;
inline constexpr std::uint32_t kDrOzzTalkFlag = 4;
inline constexpr std::uint32_t kDrOzzStageFlag = 5;
inline constexpr std::uint32_t kPowerFlag = 7; // the hallway's buttons brought the power back
// The execution countdown: when it began on this run's clock, and the milliseconds it had left
// when it last looked, which is what a saved game needs in a later run.
inline constexpr std::uint32_t kCountdownStartFlag = 27;
inline constexpr std::uint32_t kCountdownLeftFlag = 28;
inline constexpr std::uint32_t kPowerOpenFlag = 29;      // the execution zone's power unit is open
inline constexpr std::uint32_t kJourneyAllowedFlag = 30; // the pads may send Vex on
inline constexpr std::uint32_t kBookmarkFlag = 31;       // the teleporter knows the mine
inline constexpr std::uint32_t kGridExplainedFlag = 34;  // the power unit's rules were told once
// Puzzles in progress, kept with the story so that a saved game brings them back: the hallway
// button that is lit, the sum pressed towards the number Dr Ozz asked for, and which of his
// numbers that is; the pads of the combination stepped on so far.
inline constexpr std::uint32_t kLitButtonFlag = 35;
inline constexpr std::uint32_t kButtonSumFlag = 36;
inline constexpr std::uint32_t kButtonStepFlag = 37;
inline constexpr std::uint32_t kPadProgressFlag = 38;
// The item chosen at the guard's desk, so that the save screen and a saved game keep the choice
// the picture shows; the desk's way back clears it.
inline constexpr std::uint32_t kDeskChoiceFlag = 39;
// Items still lying where they are found: the New Game list sets these, taking the item clears
// them. A condition can only ask for a value, and a flag never set has none.
inline constexpr std::uint32_t kCansInMineFlag = 40;
inline constexpr std::uint32_t kWireInHallwayFlag = 41;

// Stages of Dr Ozz's flag; the fourth (combination told) opens the invisible locker.
inline constexpr std::int32_t kDrOzzIntroduced = 1;
inline constexpr std::int32_t kDrOzzPowerRestored = 2;
inline constexpr std::int32_t kDrOzzPadsTried = 3;
inline constexpr std::int32_t kDrOzzCombinationTold = 4;

// The sound of an item taken, used or put away.
inline constexpr std::uint32_t kItemSound = 6;

// A fade to or from black inside a story list.
inline constexpr std::uint32_t kFadeMs = 1000;

} // namespace story
