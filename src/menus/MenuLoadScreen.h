#pragma once

#include "menus/SlotScreen.h"

// The main menu's load screen: restores the clicked saved game. Its way back is room data.
class MenuLoadScreen final : public SlotScreen {
public:
    explicit MenuLoadScreen(const ScriptContext& context)
        : SlotScreen(context, Offer::ExistingSlots)
    {}

    bool HasBackArea() const override { return false; }

    int HandleMouse() override
    {
        if (LeftPressed()) LoadClickedSlot();
        return 0;
    }
};
