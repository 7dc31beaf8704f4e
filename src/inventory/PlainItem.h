#pragma once

#include "inventory/InventoryItem.h"

// An item that combines with nothing in the panel: picked up, or it refuses what is in hand.
class PlainItem final : public InventoryItem {
public:
    PlainItem(const ItemContext& context, std::int32_t id)
        : InventoryItem(context, id)
    {}
};
