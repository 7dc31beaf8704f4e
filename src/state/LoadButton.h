#pragma once

#include "state/MenuButton.h"

// Takes the player to the menu room's load screen.
class LoadButton final : public MenuButton {
public:
    LoadButton(platform::RenderDevice* device, ScreenImage* target, Cursor* cursor, Game* game)
        : MenuButton(device, target, cursor, game, 7)
    {}
};
