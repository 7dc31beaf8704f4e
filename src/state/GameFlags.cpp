/*
 * Keeps the flags in a chain where each entry owns the next, beside a hash index whose pointers
 * lead into that chain. Add is where both grow, Set and the readers go through Find, and Clear
 * empties the two together.
 */
#include "state/GameFlags.h"

GameFlags::~GameFlags()
{
    Clear();
}

GameFlag* GameFlags::Add(std::int32_t key, std::int32_t value)
{
    auto entry = std::make_unique<GameFlag>(key, value);
    GameFlag* added = entry.get();
    if (!first_) {
        first_ = std::move(entry);
    } else {
        entry->previous_ = last_;
        last_->next_ = std::move(entry);
    }
    last_ = added;
    // try_emplace leaves a known key alone: after Add(5, 1) and Add(5, 2) the chain holds two
    // entries, while Find(5) still gives the one with value 1.
    byKey_.try_emplace(key, added);
    ++count_;
    return added;
}

GameFlag* GameFlags::Find(std::int32_t key) const
{
    const auto found = byKey_.find(key);
    return found != byKey_.end() ? found->second : nullptr;
}

std::int32_t GameFlags::ValueOr(std::int32_t key, std::int32_t absent) const
{
    const GameFlag* flag = Find(key);
    return flag ? flag->GetValue() : absent;
}

void GameFlags::Set(std::int32_t key, std::int32_t value)
{
    if (GameFlag* flag = Find(key))
        flag->SetValue(value);
    else
        Add(key, value);
}

void GameFlags::Clear()
{
    // Unlinked one by one so a long list does not recurse through the chain of owners.
    std::unique_ptr<GameFlag> entry = std::move(first_);
    while (entry)
        entry = std::move(entry->next_);
    last_ = nullptr;
    byKey_.clear();
    count_ = 0;
}

bool GameFlags::Holds(std::int32_t key, std::int32_t value) const
{
    const GameFlag* entry = Find(key);
    return entry && entry->GetValue() == value;
}
