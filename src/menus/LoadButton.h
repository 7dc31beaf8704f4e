#pragma once

#include "core/GameConstants.h"
#include "menus/MenuButton.h"

// Takes the player to the menu room's load screen.
class LoadButton final : public MenuButton {
public:
    explicit LoadButton(const Parts& parts)
        : MenuButton(parts, game::kLoadCamera)
    {}
};
