/*
 * Stands in for the game when sequence code is tested: commands become text lines in a log, and
 * questions are answered from public fields the test sets beforehand. Room changes are the
 * exception to plain logging, because the host pulls them from the attached player and reports a
 * result back for each. A test runs its sequence, then compares the lines from Take, which also
 * empties the log for the next step.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sequence/GameHost.h"
#include "sequence/SequenceCommand.h"
#include "sequence/SequencePlayer.h"

namespace testhost {

// A host without a game: every call is written into a log as one readable line ("SetFlag 9 1"),
// and the answers are what the test sets.
class FakeGameHost final : public GameHost {
public:
    std::vector<std::string> log;
    // Empty until the test sets it, which is how a test plays a game with no current room; `place`
    // works the same way.
    std::optional<std::uint32_t> roomId;
    std::optional<GamePlace> place;
    GamePlace returnPoint;
    std::filesystem::path savesDirectory;
    bool canWalk = false;
    // Whose room changes this host makes (by logging them), and whether it makes or refuses them.
    SequencePlayer* sequencePlayer = nullptr;
    // False makes each change be reported as refused. The change is logged either way, so the log
    // shows what was asked for, not what succeeded.
    bool roomChangesMade = true;

    void SetCursorKind(std::int32_t kind) override { Log("SetCursorKind " + std::to_string(kind)); }
    void RequestQuit() override { Log("RequestQuit"); }
    void MakeRoomChanges() override
    {
        // Without an attached player there is nothing to pull, so the call leaves no trace in the
        // log.
        if (sequencePlayer == nullptr) return;
        // Each change is answered before the next is taken, and the loop asks again after the
        // answer, so a change that becomes available only then is handled in the same call.
        while (const std::optional<SequenceCommand> change = sequencePlayer->TakeRoomChange()) {
            // An empty text marks a camera switch within the room; otherwise the text names the
            // room. With text "a.b" and numbers 1, 2, 3 the line is "ChangeRoom a.b 1 2 3".
            if (change->text.empty())
                Log("SwitchCamera " + Numbers({change->p1, change->p2, change->p3}));
            else
                Log("ChangeRoom " + change->text + " " + Numbers({change->p1, change->p2, change->p3}));
            sequencePlayer->RoomChanged(roomChangesMade);
        }
    }
    std::optional<std::uint32_t> CurrentRoomId() const override { return roomId; }
    std::optional<GamePlace> CurrentPlace() const override { return place; }
    void SetFlag(std::int32_t key, std::int32_t value) override
    {
        Log("SetFlag " + std::to_string(key) + " " + std::to_string(value));
    }
    void RefreshConditions() override { Log("RefreshConditions"); }
    void ResetStory() override { Log("ResetStory"); }
    bool CanWalk() const override { return canWalk; }
    void RequestWalk(std::int32_t x, std::int32_t y) override
    {
        Log("RequestWalk " + std::to_string(x) + " " + std::to_string(y));
    }
    void SetInventoryEnabled(bool enabled) override { Log(std::string("SetInventoryEnabled ") + Bool(enabled)); }
    void SetSaveButtonEnabled(bool enabled) override { Log(std::string("SetSaveButtonEnabled ") + Bool(enabled)); }
    void ShowTintOverlay() override { Log("ShowTintOverlay"); }
    void HideTintOverlay() override { Log("HideTintOverlay"); }
    void SetTintColour(std::uint32_t argb) override { Log("SetTintColour " + std::to_string(argb)); }
    void SignalScripts(const SequenceCommand& command) override
    {
        Log("SignalScripts " + Numbers({command.p1, command.p2, command.p3}));
    }
    // Stored and not logged, so a test checks it through the field or ReturnPoint and finds no
    // line in the log.
    void SetReturnPoint(const GamePlace& point) override { returnPoint = point; }
    GamePlace ReturnPoint() const override { return returnPoint; }
    const std::filesystem::path& SavesDirectory() const override { return savesDirectory; }
    bool HasPlace(const std::string& /*roomFile*/, std::uint32_t /*camera*/) const override { return true; }

    // The log so far, emptied.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

private:
    void Log(const std::string& line) { log.push_back(line); }
    static const char* Bool(bool value) { return value ? "on" : "off"; }
    // The values are unsigned, so a parameter holding the bits of -1 is logged as 4294967295,
    // unlike the signed arguments of SetFlag and RequestWalk.
    static std::string Numbers(std::initializer_list<std::uint32_t> values)
    {
        std::string text;
        for (std::uint32_t value : values)
            text += (text.empty() ? "" : " ") + std::to_string(value);
        return text;
    }
};

} // namespace testhost
