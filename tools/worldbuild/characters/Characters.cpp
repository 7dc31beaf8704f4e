#include "characters/Characters.h"

#include "platform/Log.h"

bool BuildCharacters(const std::string& outputDirectory, bool /*finalQuality*/)
{
    platform::LogFileError(outputDirectory, "the character builder is not ready yet");
    return false;
}
