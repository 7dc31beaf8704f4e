#include "inventory/DollWithTeleporterItem.h"

#include "app/Game.h"
#include "room/Room.h"

namespace {
constexpr std::uint32_t kExecutionZoneRoom = 7;
constexpr std::uint32_t kTeleporter = 14;
constexpr std::uint32_t kRemarkMs = 5000;
} // namespace

void DollWithTeleporterItem::OnLeftClick(std::int32_t held)
{
    Game* game = GetGame();
    const Room* room = game != nullptr ? game->GetRoom() : nullptr;
    if (room == nullptr || room->Header() == nullptr) return;
    if (room->Header()->roomId != kExecutionZoneRoom) {
        PickUpOrRefuse(held);
        return;
    }
    game->SetCursorKind(0);
    Play({
        {.type = CommandType::PlaySound, .p1 = kItemSound, .p2 = 1},
        Remark("I've taken the teleporter out of the doll."),
        {.type = CommandType::Wait, .p1 = kRemarkMs},
        {.type = CommandType::ShowText},
        {.type = CommandType::SetFlag, .p1 = static_cast<std::uint32_t>(kId), .p2 = kUsedUp},
        {.type = CommandType::SetFlag, .p1 = kTeleporter, .p2 = kHeld},
    });
}
