#include "scripts/TeleportPadScript.h"

#include <algorithm>
#include <iterator>

#include "app/Game.h"
#include "input/Cursor.h"
#include "model/Character.h"
#include "room/Room.h"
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
    if (Context().game != nullptr) Context().game->SetCursorKind(kind);
}

int TeleportPadScript::HandleMouse()
{
    const Cursor* cursor = Context().cursor;
    if (cursor == nullptr) return 0;
    const teleport::PadEntry* pad = PadUnderCursor();
    const bool emptyHanded = cursor->GetKind() == 0;
    if (cursor->HasMoved() && emptyHanded && pad != nullptr) SetCursorKind(kHotCursor);
    // Held down is enough: the list hides the cursor, so it starts only once.
    if (!cursor->IsButtonDown(0) || pad == nullptr) return 0;
    if (cursor->GetKind() == 0) SetCursorKind(kHotCursor);
    const GameFlag* power = Context().flags != nullptr ? Context().flags->Find(kPowerFlag) : nullptr;
    if (power != nullptr && power->GetValue() != 0)
        StepOn(*pad);
    else
        PlayWithPlayerStopped(teleport::NotWorkingList());
    return 0;
}

void TeleportPadScript::StepOn(const teleport::PadEntry& pad)
{
    GameFlags* flags = Context().flags;
    Game* game = Context().game;
    const GameFlag* stage = flags != nullptr ? flags->Find(kStageFlag) : nullptr;
    if (stage != nullptr && stage->GetValue() <= 2 && game != nullptr && game->GetRoom() != nullptr)
        game->GetRoom()->SetFlag(kStageFlag, kPadsTried);

    constexpr int kLast = static_cast<int>(std::size(kCombination)) - 1;
    if (pad.number != kCombination[progress_]) {
        PlayWithPlayerStopped(teleport::StepList(pad));
        progress_ = 0;
        return;
    }
    if (progress_ == kLast) {
        progress_ = 0;
        if (flags != nullptr && flags->Holds(kJourneyFlag, 1)) {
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
    if (Context().game != nullptr && Context().game->GetPlayer() != nullptr) Context().game->GetPlayer()->Stop();
    Play(list);
}
