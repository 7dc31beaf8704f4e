#pragma once

#include <cstdint>
#include <vector>

#include "sequence/SequenceCommand.h"

// The command lists of the button code in the hallway. Dr Ozz speaks through the tin-can
// phone; the waves on the loudspeaker run while he does (signals 4 and 5 to the script at
// room, camera).
namespace hallway {

constexpr std::uint32_t kButtonsCamera = 1;
constexpr std::uint32_t kPhoneCamera = 2;
// Signal codes of the button code's script beyond the buttons 1 to 3.
constexpr std::uint32_t kReleaseButton = 0;
constexpr std::uint32_t kWavesOn = 4;
constexpr std::uint32_t kWavesOff = 5;
// Vex is back at the phone after walking away during the call (the hallway's own list says so).
constexpr std::uint32_t kBackOnTheLine = 6;
constexpr int kButtonCount = 3;

// Vex walks to the button, presses it, and tells the script at (room, camera).
std::vector<SequenceCommand> PressList(int button, std::uint32_t room, std::uint32_t camera);
// Dr Ozz names the target of the step just reached (1 to 6).
std::vector<SequenceCommand> Announcement(int step, std::uint32_t room, std::uint32_t camera);
std::vector<SequenceCommand> Failure(std::uint32_t room, std::uint32_t camera);
// Dr Ozz picks up where the call was: the target of the step and what has been pressed of it.
std::vector<SequenceCommand> BackOnTheLine(int target, int total, std::uint32_t room, std::uint32_t camera);
// The lit button pressed again comes out, and Vex says that it did not count.
std::vector<SequenceCommand> Released();
// The power comes back; Vex is cut to camera 1 where he stands (x, y).
std::vector<SequenceCommand> Success(std::uint32_t room, std::uint32_t camera, std::uint32_t x, std::uint32_t y);

} // namespace hallway
