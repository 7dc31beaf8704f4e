/*
 * Reads the character styles under the content directory on first use and keeps them for the rest
 * of the process, so references handed out stay valid. A failed read or an unknown stem surfaces
 * as an exception.
 */
#include "world/characters/ContentStyles.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "characters/CharacterStyleFile.h"

std::filesystem::path ContentDir()
{
    const char* source = std::getenv("KORVATH_SOURCE_DIR");
    return (source ? std::filesystem::path(source) : std::filesystem::current_path()) / "content";
}

const std::vector<CharacterStyle>& ContentStyles()
{
    // A throw leaves the static unset, so the next call reads again.
    static const std::vector<CharacterStyle> styles = [] {
        core::Outcome<std::vector<CharacterStyle>> read = ReadContentStyles(ContentDir());
        if (!read) throw std::runtime_error(read.Reason());
        return read.TakeValue();
    }();
    return styles;
}

const CharacterStyle& ContentStyle(std::string_view fileStem)
{
    const CharacterStyle* style = FindStyle(ContentStyles(), fileStem);
    if (!style) throw std::runtime_error("content has no character " + std::string(fileStem));
    return *style;
}
