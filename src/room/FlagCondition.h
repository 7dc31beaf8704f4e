#pragma once

#include <cstdint>

class GameFlags;

// A room file's condition: the story flag `key` must be present with exactly `value`.
struct FlagCondition {
    std::uint32_t key = 0;
    std::uint32_t value = 0;

    // A flag that was never set fails, whatever the value asked for (0 included).
    bool Holds(const GameFlags* flags) const;

    // True when every condition holds (so an empty list holds); stops at the first failure.
    template <typename PointerRange>
    static bool AllHold(const PointerRange& conditions, const GameFlags* flags)
    {
        for (const FlagCondition* condition : conditions)
            if (!condition->Holds(flags)) return false;
        return true;
    }
};
