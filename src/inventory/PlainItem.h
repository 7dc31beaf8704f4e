#pragma once

#include "inventory/InventoryItem.h"

// An item that combines with nothing in the panel: picked up, or it refuses what is in hand.
class PlainItem final : public InventoryItem {
public:
    PlainItem(platform::RenderDevice* device, std::int32_t id, Cursor* cursor, Sprite* sprite,
              SequencePlayer* sequencePlayer, Game* game)
        : InventoryItem(device, id, cursor, sprite, sequencePlayer, game)
    {}
};
