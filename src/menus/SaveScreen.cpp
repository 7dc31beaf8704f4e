#include "menus/SaveScreen.h"

#include "menus/SaveGame.h"

int SaveScreen::HandleMouse()
{
    if (!LeftPressed()) return 0;
    const int slot = SlotUnderCursor();
    if (slot >= 0) {
        if (Saves() != nullptr) Saves()->Write(SlotFile(slot));
        PlayReturnSequence();
    } else if (CursorInBackArea()) {
        PlayReturnSequence();
    }
    return 0;
}
