#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterStyle.h"
#include "core/Outcome.h"

// The characters' styles as content/characters.json gives them. A fault names the file, the
// character and the key.
core::Outcome<std::vector<CharacterStyle>> ReadCharacterStyles(const std::filesystem::path& file);
core::Outcome<std::vector<CharacterStyle>> ParseCharacterStyles(std::string_view text, const std::string& fileName);
// The file in a content directory.
core::Outcome<std::vector<CharacterStyle>> ReadContentStyles(const std::filesystem::path& contentDir);
// Null when no style has the stem.
const CharacterStyle* FindStyle(const std::vector<CharacterStyle>& styles, std::string_view fileStem);
