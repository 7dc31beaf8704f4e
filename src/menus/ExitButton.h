#pragma once

#include "core/GameConstants.h"
#include "menus/MenuButton.h"

// Takes the player to the menu room's exit screen.
class ExitButton final : public MenuButton {
public:
    ExitButton(const GameServices& services, SequencePlayer& sequencePlayer)
        : MenuButton(services, sequencePlayer, game::kExitCamera)
    {}
};
