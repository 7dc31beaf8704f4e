#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "scripts/ExplorerInput.h"
#include "scripts/HotArea.h"
#include "scripts/ScriptContext.h"
#include "sequence/SequenceCommand.h"

// A piece of the story attached to one camera of one room. The registry calls the operations
// while that camera is current (OnCommand also when it is not). Results: 0 done; a negative
// result stops the group's iteration. An operation a script does not need does nothing.
class EventScript {
public:
    virtual ~EventScript() = default;
    EventScript(const EventScript&) = delete;
    EventScript& operator=(const EventScript&) = delete;

    virtual int HandleMouse() { return 0; }
    // key: the virtual-key code.
    virtual void OnKeyDown(int /*key*/) {}
    virtual int OnFlagsChanged() { return 0; }
    virtual int Render() { return 0; }
    virtual int Activate() { return 0; }
    virtual int Deactivate() { return 0; }
    virtual void OnCommand(const SequenceCommand& /*command*/) {}
    // The rectangles the script's mouse handling tests, as it would test them now; a script that
    // leaves the mouse to the room's regions has none.
    virtual HotAreas GetHotAreas() const { return {}; }
    // For the story explorer: inputs it cannot find from the hot areas (answers a field accepts
    // and one it refuses, a puzzle's solving clicks), and the story the script keeps outside the
    // flags, as text that two equal states share ("" for none), with "step N" or "progress N"
    // for how far its puzzle got.
    virtual ExplorerInputs GetExplorerInputs() const { return {}; }
    virtual std::string PuzzleState() const { return {}; }

protected:
    explicit EventScript(const ScriptContext& context)
        : context_(context)
    {}

    const ScriptContext& Context() const { return context_; }
    // A frame in which a mouse button changed and the left one is down.
    bool LeftPressed() const;
    // The cursor's position lies in the rectangle, all four bounds included.
    bool CursorIn(int left, int top, int right, int bottom) const;
    // Hands the commands to the sequence player as one list (it replaces any running list).
    void Play(std::span<const SequenceCommand> commands) const;
    void Play(std::initializer_list<SequenceCommand> commands) const
    {
        Play(std::span(commands.begin(), commands.size()));
    }
    // The same, with the player stopped where he stands before the list begins.
    void PlayWithPlayerStopped(std::span<const SequenceCommand> commands) const;

private:
    ScriptContext context_;
};
