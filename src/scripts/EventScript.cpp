#include "scripts/EventScript.h"

#include "core/PointInRect.h"
#include "input/Cursor.h"
#include "sequence/SequencePlayer.h"

bool EventScript::LeftPressed() const
{
    return context_.cursor.ButtonsChanged() && context_.cursor.IsButtonDown(0);
}

bool EventScript::CursorIn(int left, int top, int right, int bottom) const
{
    const int x = context_.cursor.GetX();
    const int y = context_.cursor.GetY();
    return game::InsideInclusive(x, y, left, top, right, bottom);
}

void EventScript::Play(std::span<const SequenceCommand> commands) const
{
    context_.sequencePlayer.PlayCommands(commands);
}
