#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "characters/CharacterStyle.h"

// The source tree's content directory, and the characters its characters.json describes.
std::filesystem::path ContentDir();
const std::vector<CharacterStyle>& ContentStyles();
// Throws when the file has no style of that stem.
const CharacterStyle& ContentStyle(std::string_view fileStem);
