/*
 * Shows the hot cursor over the back area and plays the return sequence when the left button is
 * pressed there.
 */
#include "menus/ExitScreen.h"

#include "core/GameConstants.h"
#include "input/Cursor.h"
#include "sequence/GameHost.h"

int ExitScreen::HandleMouse()
{
    const Cursor& cursor = Context().cursor;
    if (cursor.HasMoved() && cursor.GetKind() != game::kHotCursorKind && CursorInBackArea())
        Context().host.SetCursorKind(game::kHotCursorKind);
    if (LeftPressed() && CursorInBackArea()) PlayReturnSequence();
    return 0;
}
