#pragma once

#include "menus/SlotScreen.h"

// Writes the clicked slot, then returns to the game. A save that cannot be written keeps the
// player on the screen with a line saying so: leaving would look like it had worked.
class SaveScreen final : public SlotScreen {
public:
    explicit SaveScreen(const ScriptContext& context)
        : SlotScreen(context, Offer::EverySlot)
    {}

    int Deactivate() override;
    int HandleMouse() override;

    static constexpr const char* kNotSavedLine = "Not saved. The saves folder refuses to be written to.";

private:
    void ShowLine(const char* line) const;
    void Leave();

    bool showingFailure_ = false;
};
