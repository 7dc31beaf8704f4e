/*
 * Shows the hot pointer while a moving cursor is over the back area, and plays the return sequence
 * on a left press there.
 */
#include "state/ExitScreen.h"

#include "app/Game.h"
#include "input/Cursor.h"

namespace {
constexpr std::int32_t kHotPointer = 10;
}

int ExitScreen::HandleMouse()
{
    const Cursor* cursor = Context().cursor;
    if (cursor == nullptr) return 0;
    if (cursor->HasMoved() && cursor->GetKind() != kHotPointer && CursorInBackArea() && Context().game != nullptr) {
        Context().game->SetCursorKind(kHotPointer);
    }
    if (LeftPressed() && CursorInBackArea()) PlayReturnSequence();
    return 0;
}
