/*
 * Prints errors through fixed format strings, so a percent sign inside a path or message is
 * printed as plain text.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

void LogFileError(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "korvath: %s: %s\n", file.c_str(), reason.c_str());
}

void LogError(const std::string& message)
{
    std::fprintf(stderr, "korvath: %s\n", message.c_str());
}

} // namespace platform
