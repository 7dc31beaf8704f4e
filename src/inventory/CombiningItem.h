#pragma once

#include "inventory/InventoryItem.h"

// Two items that make a third when one is clicked with the other in hand (either way round).
struct ItemCombination {
    std::int32_t first;
    std::int32_t second;
    std::int32_t result;
    const char* remark; // the player's line about the new item
};

class CombiningItem final : public InventoryItem {
public:
    CombiningItem(const ItemContext& context, std::int32_t id, const ItemCombination& combination)
        : InventoryItem(context, id),
          combination_(combination)
    {}

protected:
    void OnLeftClick(std::int32_t held) override;

private:
    std::int32_t Partner() const { return Id() == combination_.first ? combination_.second : combination_.first; }

    const ItemCombination& combination_;
};
