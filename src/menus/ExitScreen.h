#pragma once

#include "menus/MenuScreen.h"

// The quit screen reached from the panel: its back area returns to the game (quitting itself
// is the room's data).
class ExitScreen final : public MenuScreen {
public:
    explicit ExitScreen(const ScriptContext& context)
        : MenuScreen(context)
    {}

    int HandleMouse() override;

private:
    bool CursorInBackArea() const { return CursorIn(644, 389, 749, 453); }
};
