#pragma once

#include "core/GameConstants.h"
#include "menus/MenuButton.h"

// Takes the player to the menu room's save screen.
class SaveButton final : public MenuButton {
public:
    SaveButton(const GameServices& services, SequencePlayer& sequencePlayer)
        : MenuButton(services, sequencePlayer, game::kSaveCamera)
    {}
};
