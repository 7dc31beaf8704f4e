/*
 * Translates the flag names and value words of room descriptions into the numbers the game stores,
 * using the tables in StoryNames. Condition splits "flag=value" and passes the halves to Key and
 * then Value, which needs the key to know which words apply. Each failure returns false, and all
 * but WholeNumber's also come with a message.
 */
#include "rooms/FlagResolver.h"

#include "core/StoryNames.h"

namespace {

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

bool FlagResolver::WholeNumber(const std::string& text, std::uint32_t* out)
{
    // The length limit keeps stoull from overflowing. Ten digits are enough for 4294967295, and a
    // larger ten-digit number such as 9999999999 is refused by the range check.
    if (!IsDigits(text) || text.size() > 10) return false;
    const unsigned long long value = std::stoull(text);
    if (value > 0xFFFFFFFFull) return false;
    *out = static_cast<std::uint32_t>(value);
    return true;
}

bool FlagResolver::Key(const std::string& word, std::uint32_t* key, std::string* error)
{
    if (const story::FlagName* flag = story::FindFlagName(word)) {
        *key = flag->key;
        return true;
    }
    // A number is refused even when it is a valid key; it is parsed only to choose the most
    // helpful message, such as the name to write instead.
    std::uint32_t number = 0;
    if (!WholeNumber(word, &number))
        *error = "unknown flag \"" + word + "\"";
    else if (const story::FlagName* named = story::FindFlagName(number))
        *error = "flag " + word + " has a name: write \"" + std::string(named->name) + "\"";
    else
        *error = "no name covers flag " + word + ": name it in src/core/StoryConstants.h and StoryNames.h";
    return false;
}

bool FlagResolver::Value(std::uint32_t key, const std::string& word, std::uint32_t* value, std::string* error)
{
    if (WholeNumber(word, value)) return true;
    // Only digits that WholeNumber refused get here, so they are not looked up as a word.
    if (IsDigits(word)) {
        *error = "\"" + word + "\" is beyond 32 bits";
        return false;
    }
    const story::FlagName* flag = story::FindFlagName(key);
    if (flag == nullptr) {
        *error = "flag " + std::to_string(key) + " has no words for its values";
        return false;
    }
    for (const story::ValueName& named : flag->values)
        if (named.name == word) {
            *value = static_cast<std::uint32_t>(named.value);
            return true;
        }
    *error = "flag \"" + std::string(flag->name) + "\" has no value \"" + word + "\"";
    return false;
}

bool FlagResolver::Condition(const std::string& text, std::pair<std::uint32_t, std::uint32_t>* condition,
                             std::string* error)
{
    // The first '=' splits the text and spaces are kept, so "door = 1" looks up "door " with its
    // trailing space.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        *error = "condition \"" + text + "\": expected \"flag=value\"";
        return false;
    }
    std::string why;
    // Key must run first because Value reads condition->first. If only Value fails, the key has
    // already been written.
    if (!Key(text.substr(0, equals), &condition->first, &why) ||
        !Value(condition->first, text.substr(equals + 1), &condition->second, &why)) {
        *error = "condition \"" + text + "\": " + why;
        return false;
    }
    return true;
}

bool FlagResolver::CursorKind(const std::string& word, std::uint32_t* kind, std::string* error)
{
    return Value(static_cast<std::uint32_t>(game::kCursorFlag), word, kind, error);
}
