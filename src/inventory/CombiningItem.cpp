/*
 * Clicking with the partner in hand plays a list that uses up both items, gives the result and
 * speaks the remark. Any other click is an ordinary pick-up or refusal. The combination is held by
 * reference, so it must outlive the item.
 */
#include "inventory/CombiningItem.h"

#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "sequence/GameHost.h"

namespace {
constexpr std::uint32_t kCombinedRemarkMs = 3000;
}

void CombiningItem::OnLeftClick(std::int32_t held)
{
    if (held != Partner()) {
        PickUpOrRefuse(held);
        return;
    }
    Host().SetCursorKind(0);
    const auto flag = [](std::int32_t key) {
        return static_cast<std::uint32_t>(key);
    };
    // The remark is followed by a 3000 ms wait before the bare ShowText.
    Play({
        {.type = CommandType::SetFlag, .p1 = flag(combination_.first), .p2 = item::kUsedUp},
        {.type = CommandType::SetFlag, .p1 = flag(combination_.second), .p2 = item::kUsedUp},
        {.type = CommandType::SetFlag, .p1 = flag(combination_.result), .p2 = item::kHeld},
        {.type = CommandType::PlaySound, .p1 = story::kItemSound},
        Remark(combination_.remark),
        {.type = CommandType::Wait, .p1 = kCombinedRemarkMs},
        {.type = CommandType::ShowText},
    });
}
