#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "state/GameFlag.h"

// The story state: (key, value) pairs in the order they were first added. A key that was
// never added is absent, which readers treat differently from every value, 0 included. Adding
// and finding take constant time, so restoring a save stays linear in its flags.
class GameFlags {
public:
    GameFlags() = default;
    ~GameFlags();
    GameFlags(const GameFlags&) = delete;
    GameFlags& operator=(const GameFlags&) = delete;

    // Appends without looking for an existing entry; Find returns the first of duplicates.
    GameFlag* Add(std::int32_t key, std::int32_t value);
    GameFlag* Find(std::int32_t key) const;
    // The key's value, or `absent` when it was never added: for state that starts at a value.
    std::int32_t ValueOr(std::int32_t key, std::int32_t absent) const;
    // Gives the key's entry the value, adding the key when it is absent.
    void Set(std::int32_t key, std::int32_t value);
    void Clear();

    GameFlag* First() const { return first_.get(); }
    std::int32_t Count() const { return count_; }

    // The test of a flag condition: present and equal. An absent key fails for any value.
    bool Holds(std::int32_t key, std::int32_t value) const;

private:
    std::unique_ptr<GameFlag> first_;
    GameFlag* last_ = nullptr;
    // The first entry of each key.
    std::unordered_map<std::int32_t, GameFlag*> byKey_;
    std::int32_t count_ = 0;
};
