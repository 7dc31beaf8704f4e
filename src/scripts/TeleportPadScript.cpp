#include "scripts/TeleportPadScript.h"

#include <algorithm>
#include <iterator>

#include "input/Cursor.h"
#include "sequence/GameHost.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

constexpr std::int32_t kHotCursor = 10;
constexpr std::int32_t kPowerFlag = 7;
constexpr std::int32_t kStageFlag = 5;
constexpr std::int32_t kPadsTried = 3;
constexpr std::int32_t kJourneyFlag = 30;

} // namespace

int TeleportPadScript::Activate()
{
    Deactivate();
    std::copy(std::begin(teleport::kPads), std::end(teleport::kPads), std::begin(pads_));
    return 0;
}

int TeleportPadScript::Deactivate()
{
    progress_ = 0;
    return 0;
}

const teleport::PadEntry* TeleportPadScript::PadUnderCursor() const
{
    for (const teleport::PadEntry& pad : pads_)
        if (pad.number != 0 && CursorIn(pad.left, pad.top, pad.right, pad.bottom)) return &pad;
    return nullptr;
}

void TeleportPadScript::SetCursorKind(int kind) const
{
    Context().host.SetCursorKind(kind);
}

int TeleportPadScript::HandleMouse()
{
    const Cursor& cursor = Context().cursor;
    const teleport::PadEntry* pad = PadUnderCursor();
    const bool emptyHanded = cursor.GetKind() == 0;
    if (cursor.HasMoved() && emptyHanded && pad != nullptr) SetCursorKind(kHotCursor);
    // Held down is enough: the list hides the cursor, so it starts only once.
    if (!cursor.IsButtonDown(0) || pad == nullptr) return 0;
    if (cursor.GetKind() == 0) SetCursorKind(kHotCursor);
    const GameFlag* power = Context().flags.Find(kPowerFlag);
    if (power != nullptr && power->GetValue() != 0)
        StepOn(*pad);
    else
        PlayWithPlayerStopped(teleport::NotWorkingList());
    return 0;
}

void TeleportPadScript::StepOn(const teleport::PadEntry& pad)
{
    const GameFlags& flags = Context().flags;
    const GameFlag* stage = flags.Find(kStageFlag);
    if (stage != nullptr && stage->GetValue() <= 2) Context().host.SetFlag(kStageFlag, kPadsTried);

    constexpr int kLast = static_cast<int>(std::size(kCombination)) - 1;
    if (pad.number != kCombination[progress_]) {
        PlayWithPlayerStopped(teleport::StepList(pad));
        progress_ = 0;
        return;
    }
    if (progress_ == kLast) {
        progress_ = 0;
        if (flags.Holds(kJourneyFlag, 1)) {
            PlayWithPlayerStopped(teleport::JourneyList());
            return;
        }
        // Not allowed yet: this pad starts a new attempt.
    }
    PlayWithPlayerStopped(teleport::StepList(pad));
    ++progress_;
}

void TeleportPadScript::PlayWithPlayerStopped(const std::vector<SequenceCommand>& list)
{
    // The scripts have no hold of the player: a list of its own stops him before the real one
    // starts (it runs to its end at once, nothing in it waits).
    Play({{.type = CommandType::StopPlayer}});
    Play(list);
}
