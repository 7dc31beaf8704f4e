#pragma once

#include "core/GameConstants.h"
#include "menus/MenuButton.h"

// Takes the player to the menu room's exit screen.
class ExitButton final : public MenuButton {
public:
    explicit ExitButton(const Parts& parts)
        : MenuButton(parts, game::kExitCamera)
    {}
};
