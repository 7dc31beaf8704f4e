#include "inventory/CombiningItem.h"

#include "app/Game.h"

namespace {
constexpr std::uint32_t kRemarkMs = 3000;
}

void CombiningItem::OnLeftClick(std::int32_t held)
{
    if (held != Partner()) {
        PickUpOrRefuse(held);
        return;
    }
    // Without a sequence player nothing could happen; the partner stays in hand.
    if (GetSequencePlayer() == nullptr || GetGame() == nullptr) return;
    GetGame()->SetCursorKind(0);
    const auto flag = [](std::int32_t key) {
        return static_cast<std::uint32_t>(key);
    };
    Play({
        {.type = CommandType::SetFlag, .p1 = flag(combination_.first), .p2 = kUsedUp},
        {.type = CommandType::SetFlag, .p1 = flag(combination_.second), .p2 = kUsedUp},
        {.type = CommandType::SetFlag, .p1 = flag(combination_.result), .p2 = kHeld},
        {.type = CommandType::PlaySound, .p1 = kItemSound},
        Remark(combination_.remark),
        {.type = CommandType::Wait, .p1 = kRemarkMs},
        {.type = CommandType::ShowText},
    });
}
