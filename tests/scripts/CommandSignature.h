#pragma once

#include <span>
#include <string>

#include "sequence/SequenceCommand.h"

// A list written as short words, one per command, so a test can compare a whole list's
// structure with one string: "red wait4000 sig1.1:2 anim2 stop flag2=0 clear:red ...".
// Line texts are left out (they are content); empty lines are clears.
std::string Signature(std::span<const SequenceCommand> commands);
