/*
 * Tries the slot under a left click first, then the back area.
 */
#include "menus/LoadScreen.h"

int LoadScreen::HandleMouse()
{
    if (!LeftPressed()) return 0;
    if (!LoadClickedSlot() && CursorInBackArea()) PlayReturnSequence();
    return 0;
}
