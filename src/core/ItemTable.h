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
    const char* name; // how the room sources write the item
};

// The panel makes and lays out its items in this order; the cursor registers their kinds in it.
inline constexpr Entry kTable[] = {
    {kCans, "Object_Cans.dds", "cans"},
    {kWire, "Object_Wire.dds", "wire"},
    {kPhone, "Object_Phone.dds", "phone"},
    {kTeleporter, "Object_Teleporter.dds", "teleporter"},
    {kEmptyContainer, "Object_Empty_Container.dds", "empty_container"},
    {kFullContainer, "Object_Full_Container.dds", "full_container"},
    {kDoll, "Object_TeddyDoll.dds", "doll"},
    {kKnife, "Object_Knife.dds", "knife"},
    {kDollWithCavity, "Object_TeddyDollCavity.dds", "doll_with_cavity"},
    {kDollWithTeleporter, "Object_TeddyDollDevice.dds", "doll_with_teleporter"},
};

inline constexpr std::span<const Entry> Table()
{
    return kTable;
}

} // namespace item
