#include "menus/SaveScreen.h"

#include "menus/SaveGame.h"

int SaveScreen::Deactivate()
{
    if (showingFailure_) ShowLine("");
    showingFailure_ = false;
    return SlotScreen::Deactivate();
}

int SaveScreen::HandleMouse()
{
    if (!LeftPressed()) return 0;
    const int slot = SlotUnderCursor();
    if (slot >= 0) {
        if (Saves() != nullptr && !Saves()->Write(SlotPath(slot))) {
            ShowLine(kNotSavedLine);
            showingFailure_ = true;
            return 0;
        }
        PlayReturnSequence();
    } else if (CursorInBackArea()) {
        PlayReturnSequence();
    }
    return 0;
}

void SaveScreen::ShowLine(const char* line) const
{
    // The line goes through the player like any other, so it needs no way to the text display.
    Play({SequenceCommand{.type = CommandType::ShowText, .text = line, .p1 = 255, .p2 = 255, .p3 = 255}});
}
