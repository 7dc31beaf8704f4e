#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "inventory/InventoryItem.h"

class GameFlags;

// The hand-held teleporter. Clicked in the panel with nothing in hand, it does what the place
// allows: marks the mine, says it needs a charge, or, charged in the execution zone with the
// mine marked, takes Vex back to the mine. Held over the toy with a cavity in the lounge, it
// hides inside it.
class TeleporterItem final : public InventoryItem {
public:
    static constexpr std::int32_t kId = item::kTeleporter;

    enum class Use { Bookmark, Hide, Recharge, TooLate, NoNeed, Escape };

    // What a click does. room: the current room's number, none without a room or camera;
    // held: the item in hand; powerOpen, bookmarked: flags 29 and 31 equal 1.
    static Use Choose(std::optional<std::uint32_t> room, std::int32_t held, bool powerOpen, bool bookmarked);
    // The list of a use; x, y: the player's screen position, where the escape begins.
    static std::vector<SequenceCommand> ListOf(Use use, std::uint32_t x, std::uint32_t y);

    // The flags tell whether the power unit is open and the mine marked.
    TeleporterItem(const ItemContext& context, const GameFlags& flags)
        : InventoryItem(context, kId),
          sequencePlayer_(context.sequencePlayer),
          flags_(flags)
    {}

protected:
    void OnLeftClick(std::int32_t held) override;

private:
    SequencePlayer& sequencePlayer_;
    const GameFlags& flags_;
};
