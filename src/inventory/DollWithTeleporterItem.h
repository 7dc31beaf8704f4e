#pragma once

#include "core/ItemTable.h"
#include "inventory/InventoryItem.h"

// The doll with the teleporter hidden in it: in the execution zone a click takes the
// teleporter out, whatever is in hand; elsewhere it is an ordinary item.
class DollWithTeleporterItem final : public InventoryItem {
public:
    static constexpr std::int32_t kId = item::kDollWithTeleporter;

    explicit DollWithTeleporterItem(const ItemContext& context)
        : InventoryItem(context, kId)
    {}

protected:
    void OnLeftClick(std::int32_t held) override;
};
