#pragma once

#include "state/MenuButton.h"

// Takes the player to the menu room's save screen.
class SaveButton final : public MenuButton {
public:
    SaveButton(platform::RenderDevice* device, ScreenImage* target, Cursor* cursor, Game* game)
        : MenuButton(device, target, cursor, game, 6)
    {}
};
