#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Clock.h"
#include "sequence/CommandList.h"
#include "sequence/DialogueLog.h"
#include "sequence/GameServices.h"
#include "sequence/LinePace.h"

class Sound;

// Runs one action sequence at a time on its own copy of the list it is given. Commands run
// one after another until one blocks (a wait, a walk, a sound, a fade); the frame's check,
// a sound event or a skip click resumes the list. The cursor is hidden while a list runs.
// Rooms, the panel and the scripts are reached through the host. A ChangeRoom (a room or a
// camera of this one) also blocks: the game makes the change between its calls into the room,
// so nothing on the stack is destroyed under it, and then the list goes on.
class SequencePlayer {
public:
    explicit SequencePlayer(const GameServices& services);
    ~SequencePlayer();
    SequencePlayer(const SequencePlayer&) = delete;
    SequencePlayer& operator=(const SequencePlayer&) = delete;

    // Copies the list (the caller keeps it) and starts it at once, replacing any running
    // list; what the old list started (a walk, a sound, a fade) goes on unwatched.
    void Play(const CommandList* list);
    // Plays a list of these commands, numbered from 1 in the given order.
    void PlayCommands(std::span<const SequenceCommand> commands);
    // Every frame, last in the scene: ends a finished wait, walk or fade and draws the fade.
    void CheckBlocking();
    // Every frame while the cursor is hidden: a left press skips a skippable wait or sound, and
    // any wait under a line when the pace allows it. A press that skipped is spent: nothing
    // after the list sees it.
    void HandleSkipClick();
    // A wait under a line lasts its own time and at least the line's reading time at the pace.
    void SetLinePace(const LinePace& pace) { pace_ = pace; }
    const LinePace& Pace() const { return pace_; }
    // Every line shown, with its speaker.
    const DialogueLog& Log() const { return log_; }
    DialogueLog& Log() { return log_; }
    // After the sound player has processed its events.
    void OnSoundFinished();

    // While held (the game is inside one of its calls) a ChangeRoom is only recorded; the game
    // takes it once its outermost call has returned. Not held, the host is asked to make it at
    // once: nothing of the game is then on the stack.
    void HoldRoomChanges(bool held) { roomChangesHeld_ = held; }
    // The change a ChangeRoom asked for and nobody has taken yet.
    bool RoomChangePending() const { return roomChange_.has_value(); }
    std::optional<SequenceCommand> TakeRoomChange();
    // After the taken change was made (the list goes on) or refused (the list ends, the player
    // stays where he was). Nothing happens when another list has replaced the waiting one.
    void RoomChanged(bool made);

    bool IsRunning() const { return heldList_ != nullptr; }
    bool IsBlocked() const { return blocked_; }
    // The command being executed or waited for; null when idle.
    const SequenceCommand* CurrentCommand() const;

private:
    void RunFrom(CommandNode* node);
    void Execute(CommandNode* node);
    bool Skip();
    bool LineShown() const;
    bool WaitOver(const SequenceCommand& command) const;
    bool InterruptCurrent(CommandNode* node);
    void CopyList(const CommandList* list);
    void ClearList();
    void FinishList();

    void StartWait();
    void StartWalk(const SequenceCommand& command);
    void StartSound(const SequenceCommand& command);
    void StartFade(const SequenceCommand& command, bool toOpaque);
    void ShowText(const SequenceCommand& command);
    void SignalScripts(const SequenceCommand& command);
    void ClearFlags();
    void AskRoomChange(const SequenceCommand& command);

    // The calls on the player character, one small function each.
    void FacePoint(std::uint32_t x, std::uint32_t y);
    void PlacePlayer(std::uint32_t x, std::uint32_t y);
    void StopPlayer();
    void PlayAnimation(std::uint32_t animation);
    Sound* FindSound(std::uint32_t number) const;

    std::unique_ptr<CommandList> heldList_;
    // The records the held list points to; its nodes never own them.
    std::vector<SequenceCommand> heldRecords_;
    GameServices services_;
    bool blocked_ = false;
    platform::Milliseconds startTime_ = 0;
    platform::Milliseconds lineShownAt_ = 0;
    LinePace pace_ = LinePace::AsWritten();
    DialogueLog log_;
    // Advanced by every Play and every resumption after a room change, so a run notices that its
    // list was replaced or went on under it.
    std::uint64_t generation_ = 0;
    std::optional<SequenceCommand> roomChange_;
    bool roomChangesHeld_ = false;
};
