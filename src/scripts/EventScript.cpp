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

void EventScript::PlayWithPlayerStopped(std::span<const SequenceCommand> commands) const
{
    // The scripts have no hold of the player: a list of its own stops him before the real one
    // starts (it runs to its end at once, nothing in it waits).
    Play({{.type = CommandType::StopPlayer}});
    Play(commands);
}
