#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The room sources' words for story flags, turned into the numbers the game's own headers give
// them (core/StoryNames.h). A flag is always written by its name, so a source and a script can
// never mean different keys; a value by its number or, where the flag has words for them, by
// word (the item in hand, an item's state, a stage of the story).
class FlagResolver {
public:
    static bool Key(const std::string& word, std::uint32_t* key, std::string* error);
    static bool Value(std::uint32_t key, const std::string& word, std::uint32_t* value, std::string* error);
    // A condition written "flag=value".
    static bool Condition(const std::string& text, std::pair<std::uint32_t, std::uint32_t>* condition,
                          std::string* error);
    // A cursor kind: a number, or the item in hand by its name.
    static bool CursorKind(const std::string& word, std::uint32_t* kind, std::string* error);

    // Digits only, within 32 bits.
    static bool WholeNumber(const std::string& text, std::uint32_t* out);
};
