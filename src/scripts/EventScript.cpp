#include "scripts/EventScript.h"

#include "input/Cursor.h"
#include "sequence/SequencePlayer.h"

bool EventScript::LeftPressed() const
{
    return context_.cursor != nullptr && context_.cursor->ButtonsChanged() && context_.cursor->IsButtonDown(0);
}

bool EventScript::CursorIn(int left, int top, int right, int bottom) const
{
    if (context_.cursor == nullptr) return false;
    const int x = context_.cursor->GetX();
    const int y = context_.cursor->GetY();
    return x >= left && x <= right && y >= top && y <= bottom;
}

void EventScript::Play(std::span<const SequenceCommand> commands) const
{
    if (context_.sequencePlayer != nullptr) context_.sequencePlayer->PlayCommands(commands);
}
