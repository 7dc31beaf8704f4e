#pragma once

#include <cstdint>
#include <span>

// Every item of the game. An item's id is also its story flag (1 held, 2 used up) and the cursor
// kind that shows it in hand, whose image is the item's icon.
namespace item {

inline constexpr std::int32_t kCans = 11;
inline constexpr std::int32_t kWire = 12;
inline constexpr std::int32_t kPhone = 13;
inline constexpr std::int32_t kTeleporter = 14;
inline constexpr std::int32_t kEmptyContainer = 15;
inline constexpr std::int32_t kFullContainer = 16;
inline constexpr std::int32_t kDoll = 17;
inline constexpr std::int32_t kKnife = 18;
inline constexpr std::int32_t kDollWithCavity = 19;
inline constexpr std::int32_t kDollWithTeleporter = 26;

// What the riddles' prizes become: the knife cuts the toy open, the device goes inside.
inline constexpr std::int32_t kMadeFromPrizes[] = {kDollWithCavity, kDollWithTeleporter};

// Values of an item's story flag.
inline constexpr std::uint32_t kHeld = 1;
inline constexpr std::uint32_t kUsedUp = 2;

struct Entry {
    std::int32_t id;
    const char* icon;
};

// The panel makes and lays out its items in this order; the cursor registers their kinds in it.
inline constexpr Entry kTable[] = {
    {kCans, "Object_Cans.dds"},
    {kWire, "Object_Wire.dds"},
    {kPhone, "Object_Phone.dds"},
    {kTeleporter, "Object_Teleporter.dds"},
    {kEmptyContainer, "Object_Empty_Container.dds"},
    {kFullContainer, "Object_Full_Container.dds"},
    {kDoll, "Object_TeddyDoll.dds"},
    {kKnife, "Object_Knife.dds"},
    {kDollWithCavity, "Object_TeddyDollCavity.dds"},
    {kDollWithTeleporter, "Object_TeddyDollDevice.dds"},
};

inline constexpr std::span<const Entry> Table()
{
    return kTable;
}

} // namespace item
