#pragma once

#include "core/GameConstants.h"
#include "menus/MenuButton.h"

// Takes the player to the menu room's save screen.
class SaveButton final : public MenuButton {
public:
    explicit SaveButton(const Parts& parts)
        : MenuButton(parts, game::kSaveCamera)
    {}
};
