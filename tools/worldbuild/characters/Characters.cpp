/*
 * Builds the characters in turn; WriteFiles stands before ok in the test, so one failure doesn't
 * skip the rest.
 */
#include "characters/Characters.h"

#include "characters/CharacterBuilder.h"

bool BuildCharacters(const std::string& outputDirectory, bool finalQuality)
{
    bool ok = true;
    for (CharacterStyle& style : AllCharacterStyles()) {
        const CharacterBuilder character(std::move(style));
        ok = character.WriteFiles(outputDirectory, finalQuality ? 1024 : 512) && ok;
    }
    return ok;
}
