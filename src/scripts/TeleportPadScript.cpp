/*
 * Turns a press on a pad into a command list. HandleMouse finds the pad and checks the power, then
 * StepOn compares its number with the next one of the combination. The position in the combination
 * is read from a story flag at each step, not kept in a member.
 */
#include "scripts/TeleportPadScript.h"

#include <algorithm>
#include <iterator>

#include "core/GameConstants.h"
#include "core/StoryConstants.h"
#include "input/Cursor.h"
#include "sequence/GameHost.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

int TeleportPadScript::Activate()
{
    // Until this copy is made the entries have number 0, which the search and the hot areas skip,
    // so no pad responds.
    std::copy(std::begin(teleport::kPads), std::end(teleport::kPads), std::begin(pads_));
    return 0;
}

int TeleportPadScript::Progress() const
{
    return Context().flags.ValueOr(story::kPadProgressFlag, 0);
}

void TeleportPadScript::SetProgress(int progress) const
{
    Context().flags.Set(story::kPadProgressFlag, progress);
}

const teleport::PadEntry* TeleportPadScript::PadUnderCursor() const
{
    for (const teleport::PadEntry& pad : pads_)
        if (pad.number != 0 && CursorIn(pad.left, pad.top, pad.right, pad.bottom)) return &pad;
    return nullptr;
}

HotAreas TeleportPadScript::GetHotAreas() const
{
    HotAreas areas;
    for (const teleport::PadEntry& pad : pads_)
        if (pad.number != 0) areas.push_back({{pad.left, pad.top, pad.right, pad.bottom}, HotArea::Kind::Thing});
    return areas;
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
    if (cursor.HasMoved() && emptyHanded && pad != nullptr) SetCursorKind(game::kHotCursorKind);
    // Held down is enough: the list hides the cursor, so it starts only once.
    if (!cursor.IsButtonDown(0) || pad == nullptr) return 0;
    // Covers a press without a preceding move. A cursor of another kind is left as it is.
    if (cursor.GetKind() == 0) SetCursorKind(game::kHotCursorKind);
    // A missing flag counts as no power, the same as 0.
    const GameFlag* power = Context().flags.Find(story::kPowerFlag);
    if (power != nullptr && power->GetValue() != 0)
        StepOn(*pad);
    else
        PlayWithPlayerStopped(teleport::NotWorkingList());
    return 0;
}

void TeleportPadScript::StepOn(const teleport::PadEntry& pad)
{
    const GameFlags& flags = Context().flags;
    const GameFlag* stage = flags.Find(story::kDrOzzStageFlag);
    // Moves Dr Ozz's stage forward only: a missing flag or a later stage is left alone.
    if (stage != nullptr && stage->GetValue() <= story::kDrOzzPowerRestored)
        Context().host.SetFlag(story::kDrOzzStageFlag, story::kDrOzzPadsTried);

    constexpr int kLast = static_cast<int>(std::size(kCombination)) - 1;
    // Keeps the index inside the array whatever the flag holds: a stored 7 becomes 3. In a correct
    // run, pads 2, 3 and 5 raise the progress to 1, 2 and 3, and 9 is then compared as the last.
    const int progress = std::clamp(Progress(), 0, kLast);
    if (pad.number != kCombination[progress]) {
        PlayWithPlayerStopped(teleport::StepList(pad));
        SetProgress(0);
        return;
    }
    if (progress == kLast) {
        SetProgress(0);
        if (flags.Holds(story::kJourneyAllowedFlag, 1)) {
            PlayWithPlayerStopped(teleport::JourneyList());
            return;
        }
        // Not allowed yet: this pad starts a new attempt.
    }
    PlayWithPlayerStopped(teleport::StepList(pad));
    SetProgress(Progress() + 1);
}
