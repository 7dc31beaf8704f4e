#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sequence/SequenceCommand.h"

// What Dr Ozz and Vex say in the teleportation centre. camera: the camera of the Dr Ozz
// script that plays the list (1 or 6), the address of his signals.
namespace drozz {

// D1: the centre, the power failure and the three buttons in the hallway.
std::vector<SequenceCommand> Introduction(std::uint32_t camera);
// D2: Vex hands over one end of the phone and listens in the hallway.
std::vector<SequenceCommand> PhoneCall(std::uint32_t camera);
// D3: the pads take a combination, and it is in the invisible locker.
std::vector<SequenceCommand> Combination(std::uint32_t camera);
// One line of his between the talks: what the story's stage asks of Vex next.
std::vector<SequenceCommand> Hint(std::uint32_t camera, const std::string& line);
// R: nothing to say.
std::vector<SequenceCommand> Refusal();

} // namespace drozz
