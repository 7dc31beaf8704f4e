#pragma once

#include "core/GameConstants.h"
#include "menus/MenuButton.h"

// Takes the player to the menu room's load screen.
class LoadButton final : public MenuButton {
public:
    LoadButton(const GameServices& services, SequencePlayer& sequencePlayer)
        : MenuButton(services, sequencePlayer, game::kLoadCamera)
    {}
};
