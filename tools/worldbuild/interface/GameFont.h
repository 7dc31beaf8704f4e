#pragma once

#include <filesystem>
#include <string>

// The font the game draws its text with (Liberation Sans, from Debian's fonts-liberation),
// carried in the world with its licence, so the game needs no system font.
class GameFont {
public:
    // Where the faces go in the world; the game reads them from there.
    static constexpr const char* kDirectory = "fonts";

    // Copies the regular and bold faces and the licence into outDir/fonts; false with the reason
    // when one of them is missing.
    static bool Copy(const std::filesystem::path& outDir, std::string* error);
};
