/*
 * Saves into the clicked slot and returns to the game, or stays open with a failure line when the
 * write fails.
 */
#include "state/SaveScreen.h"

#include "app/Game.h"
#include "input/TextDisplay.h"
#include "state/SaveGame.h"

int SaveScreen::Deactivate()
{
    // Clears the line only if this screen put it up, so another text is not wiped on leaving.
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
    TextDisplay* text = Context().game != nullptr ? Context().game->GetTextDisplay() : nullptr;
    if (text != nullptr) text->SetText(line);
}
