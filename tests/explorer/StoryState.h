#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explorer/StoryGraph.h"

class Game;

// The story state of a running game, read when it waits for the player: where he is, the flags,
// the item in hand, the panel and what the scripts keep outside the flags. The player's exact
// place and the clocks are left out, so states that differ only there merge.
struct StoryState {
    std::string key;
    StateKind kind = StateKind::Playing;
    std::string room;
    std::uint32_t camera = 0;
    std::int32_t hand = 0;           // the item in hand, 0 for none
    std::vector<std::int32_t> panel; // the items shown, left to right
    bool panelEnabled = false;
    bool saveShown = false;
    // Walkthrough lines that hold in this state.
    std::string expectations;

    static StoryState Read(const Game& game);
};
