#include "menus/SaveScreen.h"

#include "menus/SaveGame.h"
#include "menus/SavePicture.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"

int SaveScreen::Deactivate()
{
    // Left by a running list, a list of ours would replace it and cut it short.
    if (showingFailure_ && !Context().sequencePlayer.IsRunning()) ShowLine("");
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
        Context().host.WriteSavePicture(SavePicture::FileFor(SlotPath(slot)));
        Leave();
    } else if (CursorInBackArea()) {
        Leave();
    }
    return 0;
}

void SaveScreen::Leave()
{
    // Before the way back starts: the line's own list would end it half way.
    if (showingFailure_) ShowLine("");
    showingFailure_ = false;
    PlayReturnSequence();
}

void SaveScreen::ShowLine(const char* line) const
{
    // The line goes through the player like any other, so it needs no way to the text display.
    Play({SequenceCommand{.type = CommandType::ShowText, .text = line, .p1 = 255, .p2 = 255, .p3 = 255}});
}
