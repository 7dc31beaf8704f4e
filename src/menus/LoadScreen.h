#pragma once

#include "menus/SlotScreen.h"

// Restores the clicked saved game, or returns to the game from the back area.
class LoadScreen final : public SlotScreen {
public:
    explicit LoadScreen(const ScriptContext& context)
        : SlotScreen(context, Offer::ExistingSlots)
    {}

    int HandleMouse() override;
};
