#pragma once

#include "inventory/InventoryItem.h"

// The doll with the teleporter hidden in it: in the execution zone a click takes the
// teleporter out, whatever is in hand; elsewhere it is an ordinary item.
class DollWithTeleporterItem final : public InventoryItem {
public:
    static constexpr std::int32_t kId = 26;

    DollWithTeleporterItem(platform::RenderDevice* device, Cursor* cursor, Sprite* sprite,
                           SequencePlayer* sequencePlayer, Game* game)
        : InventoryItem(device, kId, cursor, sprite, sequencePlayer, game)
    {}

protected:
    void OnLeftClick(std::int32_t held) override;
};
