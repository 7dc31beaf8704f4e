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
        GameFlag* last = first_.get();
        while (last->next_) {
            last = last->next_.get();
        }
        entry->previous_ = last;
        last->next_ = std::move(entry);
    }
    ++count_;
    return added;
}

GameFlag* GameFlags::Find(std::int32_t key) const
{
    for (GameFlag* entry = first_.get(); entry; entry = entry->Next()) {
        if (entry->GetKey() == key) {
            return entry;
        }
    }
    return nullptr;
}

void GameFlags::Clear()
{
    // Unlinked one by one so a long list does not recurse through the chain of owners.
    std::unique_ptr<GameFlag> entry = std::move(first_);
    while (entry) {
        entry = std::move(entry->next_);
    }
    count_ = 0;
}

bool GameFlags::Holds(std::int32_t key, std::int32_t value) const
{
    const GameFlag* entry = Find(key);
    return entry && entry->GetValue() == value;
}
