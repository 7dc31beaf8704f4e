#pragma once

#include "menus/SlotScreen.h"

// Writes the clicked slot, then returns to the game.
class SaveScreen final : public SlotScreen {
public:
    explicit SaveScreen(const ScriptContext& context)
        : SlotScreen(context, Offer::EverySlot)
    {}

    int HandleMouse() override;
};
