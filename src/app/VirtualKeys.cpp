/*
 * Translates between key names, typed characters and Windows virtual-key codes. FromName and
 * NameOf share one table and add letters, digits, function keys and the numeric pad by arithmetic,
 * so a name NameOf gives leads FromName back to the same key. FromCharacter has its own table for
 * punctuation.
 */
#include "app/VirtualKeys.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

struct NamedKey {
    const char* name;
    int key;
};

// The order matters where two names share a code: NameOf takes the first match, so 13 is written
// "Return", while "Enter" is still read.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", 8}, {"Tab", 9},      {"Return", 13},   {"Enter", 13},       {"Shift", 16}, {"Control", 17},
    {"Alt", 18},      {"Pause", 19},   {"CapsLock", 20}, {"Escape", 27},      {"Space", 32}, {"PageUp", 33},
    {"PageDown", 34}, {"End", 35},     {"Home", 36},     {"Left", 37},        {"Up", 38},    {"Right", 39},
    {"Down", 40},     {"Insert", 45},  {"Delete", 46},   {"Multiply", 106},   {"Add", 107},  {"Subtract", 109},
    {"Decimal", 110}, {"Divide", 111}, {"NumLock", 144}, {"ScrollLock", 145},
};

// These characters have no shifted forms beside them: ';' gives 186, but ':' gives nothing.
constexpr std::pair<char, int> kPunctuation[] = {
    {' ', 32},  {';', 186}, {'=', 187}, {',', 188},  {'-', 189}, {'.', 190},
    {'/', 191}, {'`', 192}, {'[', 219}, {'\\', 220}, {']', 221}, {'\'', 222},
};

// "F1".."F12", "Numpad0".."Numpad9": the number after the prefix, if it is one in [low, high].
std::optional<int> NumberAfter(const std::string& name, const std::string& prefix, int low, int high)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    // At most two digits, so stoi cannot overflow; "F05" is read as 5, and "F13" fails the range
    // test below.
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number < low || number > high) return std::nullopt;
    return number;
}

} // namespace

std::optional<int> VirtualKeys::FromName(const std::string& name)
{
    // Tested first, so "F" alone is the letter key 70 and "7" is 55, the digit row's key;
    // "Numpad7" gives 103.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    for (const NamedKey& named : kNamedKeys)
        if (name == named.name) return named.key;
    // F1 is 112, hence 111 plus the number: "F5" gives 116.
    if (auto f = NumberAfter(name, "F", 1, 12)) return 111 + *f;
    if (auto pad = NumberAfter(name, "Numpad", 0, 9)) return 96 + *pad;
    return std::nullopt;
}

std::optional<int> VirtualKeys::FromCharacter(char character)
{
    // Letter keys have the codes of the capitals. Left in lower case, 'a' would be 97, which is
    // the code of Numpad1.
    if (std::isalnum(static_cast<unsigned char>(character))) return std::toupper(static_cast<unsigned char>(character));
    for (const auto& [typed, key] : kPunctuation)
        if (typed == character) return key;
    return std::nullopt;
}

std::optional<std::string> VirtualKeys::NameOf(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    for (const NamedKey& named : kNamedKeys)
        if (key == named.key) return std::string(named.name);
    // Appended rather than "F" + ...: GCC 12 at -O3 warns falsely on the literal's insert.
    if (key >= 112 && key <= 123) return std::string("F").append(std::to_string(key - 111));
    if (key >= 96 && key <= 105) return std::string("Numpad").append(std::to_string(key - 96));
    // Punctuation keys such as 186 end here without a name; SessionRecorder notes such a key as
    // left out.
    return std::nullopt;
}
