#pragma once

#include <string>

// One thing the player can do in a state, written in the walkthrough language so that the way
// to a finding is a walkthrough as it stands.
struct ExplorerAction {
    enum class Kind { Click, UseItem, Drop, Input, Wait, SaveAndLoad };

    Kind kind = Kind::Click;
    std::string label;    // a short name, for reports
    std::string commands; // walkthrough lines, each ending in a newline
};
