/*
 * In the execution zone a click plays a list that speaks a line, waits, and then marks the doll
 * used up and the teleporter held. In other rooms the click is an ordinary pick-up or refusal.
 */
#include "inventory/DollWithTeleporterItem.h"

#include "core/StoryConstants.h"
#include "sequence/GameHost.h"

namespace {
constexpr std::uint32_t kTakenOutRemarkMs = 5000;
} // namespace

void DollWithTeleporterItem::OnLeftClick(std::int32_t held)
{
    const std::optional<std::uint32_t> room = Host().CurrentRoomId();
    // With no current room the click does nothing at all.
    if (!room) return;
    if (*room != story::kExecutionZoneRoom) {
        PickUpOrRefuse(held);
        return;
    }
    Host().SetCursorKind(0);
    Play({
        {.type = CommandType::PlaySound, .p1 = story::kItemSound, .p2 = 1},
        Remark("I've taken the teleporter out of the toy."),
        {.type = CommandType::Wait, .p1 = kTakenOutRemarkMs},
        {.type = CommandType::ShowText},
        {.type = CommandType::SetFlag, .p1 = static_cast<std::uint32_t>(kId), .p2 = item::kUsedUp},
        {.type = CommandType::SetFlag, .p1 = item::kTeleporter, .p2 = item::kHeld},
    });
}
