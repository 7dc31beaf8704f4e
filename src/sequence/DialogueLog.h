#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// The lines said lately, oldest first, each with who said it: for the player who looked away.
class DialogueLog {
public:
    static constexpr std::size_t kCapacity = 100;

    struct Entry {
        std::string speaker;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    // The oldest line goes when a new one would pass the capacity.
    void Add(std::string speaker, std::string text);
    const std::deque<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    // Vex speaks in white; a red line is whoever talks in that room (Marlo in her room, Dr Ozz
    // in his centre and on the hallway's phone, the voice elsewhere).
    static std::string Speaker(std::uint32_t argb, std::optional<std::uint32_t> room);

private:
    std::deque<Entry> entries_;
};
