#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"

// The words the room sources use for story flags and their values; the world builder turns
// them into the numbers of the headers above, so a room's list and a script can never disagree
// on a key. Items are flags too, under their names in the item table.
namespace story {

struct ValueName {
    std::string_view name;
    std::int32_t value;
};

struct FlagName {
    std::string_view name;
    std::uint32_t key;
    std::span<const ValueName> values; // words for some of the flag's values, besides numbers
};

// What an item's flag says about the item.
inline constexpr ValueName kItemStates[] = {{"held", item::kHeld}, {"used_up", item::kUsedUp}};

inline constexpr ValueName kDrOzzStages[] = {
    {"introduced", kDrOzzIntroduced},
    {"power_restored", kDrOzzPowerRestored},
    {"pads_tried", kDrOzzPadsTried},
    {"combination_told", kDrOzzCombinationTold},
};

// One row for each item of the item table.
template <class Row, class Make>
constexpr auto ForEachItem(Make make)
{
    std::array<Row, std::size(item::kTable)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = make(item::kTable[i]);
    return rows;
}

// Flags whose value is an item: its id is also its cursor kind.
inline constexpr auto kItemValues = ForEachItem<ValueName>([](const item::Entry& entry) {
    return ValueName{entry.name, entry.id};
});

inline constexpr FlagName kStoryFlagNames[] = {
    {"cursor", game::kCursorFlag, kItemValues},
    {"marlo_talk", kMarloTalkFlag, {}},
    {"marlo_stage", kMarloStageFlag, {}},
    {"dr_ozz_talk", kDrOzzTalkFlag, {}},
    {"dr_ozz_stage", kDrOzzStageFlag, kDrOzzStages},
    {"power", kPowerFlag, {}},
    {"countdown_start", kCountdownStartFlag, {}},
    {"countdown_left", kCountdownLeftFlag, {}},
    {"power_open", kPowerOpenFlag, {}},
    {"journey_allowed", kJourneyAllowedFlag, {}},
    {"bookmark", kBookmarkFlag, {}},
    {"grid_explained", kGridExplainedFlag, {}},
    {"lit_button", kLitButtonFlag, {}},
    {"button_sum", kButtonSumFlag, {}},
    {"button_step", kButtonStepFlag, {}},
    {"pad_progress", kPadProgressFlag, {}},
    {"desk_choice", kDeskChoiceFlag, kItemValues},
    {"cans_in_mine", kCansInMineFlag, {}},
    {"wire_in_hallway", kWireInHallwayFlag, {}},
};

// An item's flag goes by the item's name.
inline constexpr auto kItemFlagNames = ForEachItem<FlagName>([](const item::Entry& entry) {
    return FlagName{entry.name, static_cast<std::uint32_t>(entry.id), kItemStates};
});

inline constexpr std::span<const FlagName> kFlagNameLists[] = {kStoryFlagNames, kItemFlagNames};

// The first flag that matches, or null.
template <class Match>
constexpr const FlagName* FindFlag(Match match)
{
    for (std::span<const FlagName> list : kFlagNameLists)
        for (const FlagName& flag : list)
            if (match(flag)) return &flag;
    return nullptr;
}

inline constexpr const FlagName* FindFlagName(std::string_view name)
{
    return FindFlag([name](const FlagName& flag) { return flag.name == name; });
}

// Null when no name covers the key.
inline constexpr const FlagName* FindFlagName(std::uint32_t key)
{
    return FindFlag([key](const FlagName& flag) { return flag.key == key; });
}

// A name or a key given twice would make a source mean another flag than it says.
inline constexpr bool EachNameAndKeyOnce()
{
    for (std::span<const FlagName> list : kFlagNameLists)
        for (const FlagName& flag : list)
            if (FindFlagName(flag.name) != &flag || FindFlagName(flag.key) != &flag) return false;
    return true;
}
static_assert(EachNameAndKeyOnce());

} // namespace story
