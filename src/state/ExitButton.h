#pragma once

#include "state/MenuButton.h"

// Takes the player to the menu room's exit screen.
class ExitButton final : public MenuButton {
public:
    ExitButton(platform::RenderDevice* device, ScreenImage* target, Cursor* cursor, Game* game)
        : MenuButton(device, target, cursor, game, 5)
    {}
};
