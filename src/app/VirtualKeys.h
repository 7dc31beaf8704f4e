#pragma once

#include <optional>
#include <string>

// The window's virtual-key codes by the names walkthroughs use ("Escape", "Return", "A", "F1"...)
// and the key that types a character, as the window reports them to the game.
class VirtualKeys {
public:
    static std::optional<int> FromName(const std::string& name);
    // The name FromName reads back as the same code; nothing for a code without one.
    static std::optional<std::string> NameOf(int key);
    // Letters in either case give the letter's key; characters no key types give nothing.
    static std::optional<int> FromCharacter(char character);
};
