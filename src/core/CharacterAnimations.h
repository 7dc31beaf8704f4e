#pragma once

#include <cstdint>
#include <string_view>

// The animation numbers the character profiles give their clips, which the rooms' lists and the
// scripts play. The world builder writes the profiles from the same numbers.
namespace animation {

// Vex.
inline constexpr std::uint32_t kWalk = 1;
inline constexpr std::uint32_t kTalk = 2;
// Pressing, taking or using something: the reach that fits the hot spot's height.
inline constexpr std::uint32_t kReachHigh = 3;  // head height: a wall button, a shelf
inline constexpr std::uint32_t kReachWaist = 4; // a table, a switch, a pipe at the hip
inline constexpr std::uint32_t kReachLow = 5;   // crouched to the floor
inline constexpr std::uint32_t kPhone = 6;      // one tin of the phone held to the ear
inline constexpr std::uint32_t kHandOver = 7;
inline constexpr std::uint32_t kReceive = 8;
inline constexpr std::uint32_t kIdle = 9;    // standing still between the player's clicks
inline constexpr std::uint32_t kFlinch = 10; // arms up against a blast

// How long a reach takes, out to the spot and back to rest; a list waits this long before it
// stops him. The hand is on the spot from kReachTouchMs.
inline constexpr std::uint32_t kReachMs = 1200;
inline constexpr std::uint32_t kReachTouchMs = 450;

// The reach for a hot spot whose middle stands `height` world units over the floor (Vex is 66
// tall: his hand hangs at 31, his shoulder is at 51).
constexpr std::uint32_t ReachFor(float height)
{
    if (height < 22.0f) return kReachLow;
    if (height < 41.0f) return kReachWaist;
    return kReachHigh;
}

// Marlo, Dr Ozz and the guard.
inline constexpr std::uint32_t kStanding = 1; // the guard sits
inline constexpr std::uint32_t kTalking = 2;
inline constexpr std::uint32_t kGiving = 3; // something handed to Vex
inline constexpr std::uint32_t kTaking = 4; // something taken from him

// The words the character sources use for the numbers above.
struct Name {
    std::string_view name;
    std::uint32_t number;
};

inline constexpr Name kNames[] = {
    {"walk", kWalk},         {"talk", kTalk},     {"reachHigh", kReachHigh}, {"reachWaist", kReachWaist},
    {"reachLow", kReachLow}, {"phone", kPhone},   {"handOver", kHandOver},   {"receive", kReceive},
    {"idle", kIdle},         {"flinch", kFlinch}, {"standing", kStanding},   {"talking", kTalking},
    {"giving", kGiving},     {"taking", kTaking},
};

// Null when no constant goes by the name.
inline constexpr const Name* FindName(std::string_view name)
{
    for (const Name& entry : kNames)
        if (entry.name == name) return &entry;
    return nullptr;
}

// A name given twice would make a source mean another animation than it says.
inline constexpr bool EachNameOnce()
{
    for (const Name& entry : kNames)
        if (FindName(entry.name) != &entry) return false;
    return true;
}
static_assert(EachNameOnce(), "an animation name is given twice");

} // namespace animation
