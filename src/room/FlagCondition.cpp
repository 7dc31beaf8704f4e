/*
 * Tests one condition against the story flags; without a flags object it fails.
 */
#include "room/FlagCondition.h"

#include "state/GameFlags.h"

bool FlagCondition::Holds(const GameFlags* flags) const
{
    return flags != nullptr && flags->Holds(static_cast<std::int32_t>(key), static_cast<std::int32_t>(value));
}
