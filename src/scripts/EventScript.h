#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "scripts/ExplorerInput.h"
#include "scripts/HotArea.h"
#include "scripts/ScriptContext.h"
#include "sequence/SequenceCommand.h"

class Character;

// A piece of the story attached to one camera of one room. The registry calls the operations
// while that camera is current (OnCommand also when it is not). Results: 0 done; a negative
// result stops the group's iteration. An operation a script does not need does nothing.
class EventScript {
public:
    virtual ~EventScript() = default;
    EventScript(const EventScript&) = delete;
    EventScript& operator=(const EventScript&) = delete;

    virtual int HandleMouse() { return 0; }
    // Every frame of the current camera, whoever has the mouse and whether or not a list runs:
    // for what keeps time.
    virtual void OnFrame() {}
    // key: the virtual-key code.
    virtual void OnKeyDown(int /*key*/) {}
    virtual int OnFlagsChanged() { return 0; }
    virtual int Render() { return 0; }
    // Drawn after the characters and cut-outs, for light that falls on them.
    virtual int RenderOver() { return 0; }
    virtual int Activate() { return 0; }
    virtual int Deactivate() { return 0; }
    virtual void OnCommand(const SequenceCommand& /*command*/) {}
    // The story begins again (a new game, a loaded one): whatever the script keeps across
    // visits of its camera goes back to how it was when the game started.
    virtual void OnStoryReset() {}
    // The rectangles the script's mouse handling tests, as it would test them now; a script that
    // leaves the mouse to the room's regions has none.
    virtual HotAreas GetHotAreas() const { return {}; }
    // For the story explorer: inputs it cannot find from the hot areas (answers a field accepts
    // and one it refuses, a puzzle's solving clicks), and the story the script keeps outside the
    // flags, as text that two equal states share ("" for none), with "step N" or "progress N"
    // for how far its puzzle got.
    virtual ExplorerInputs GetExplorerInputs() const { return {}; }
    virtual std::string PuzzleState() const { return {}; }
    // The characters the script keeps in the picture; the camera display draws them among the
    // player and the cut-outs, each by its own depth.
    virtual std::vector<Character*> GetCharacters() const { return {}; }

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
