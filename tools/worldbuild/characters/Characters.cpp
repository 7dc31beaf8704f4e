/*
 * Reads the styles, then builds and writes each character, passing 1024 for final quality and 512
 * otherwise.
 */
#include "characters/Characters.h"

#include <cstdio>

#include "characters/CharacterBuilder.h"
#include "characters/CharacterStyleFile.h"

bool BuildCharacters(const std::filesystem::path& contentDir, const std::string& outputDirectory, bool finalQuality)
{
    core::Outcome<std::vector<CharacterStyle>> styles = ReadContentStyles(contentDir);
    if (!styles) {
        std::fprintf(stderr, "%s\n", styles.Reason().c_str());
        return false;
    }
    bool ok = true;
    for (CharacterStyle& style : styles.Value()) {
        const CharacterBuilder character(std::move(style));
        // WriteFiles stands left of && so that the remaining characters are still written after
        // one fails.
        ok = character.WriteFiles(outputDirectory, finalQuality ? 1024 : 512) && ok;
    }
    return ok;
}
