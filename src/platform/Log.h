#pragma once

#include <string>

namespace platform {

// One line on stderr for a file the game could not use: "korvath: <file>: <reason>".
// Players and developers expect to learn why a room or an image is missing.
void LogFileError(const std::string& file, const std::string& reason);
// One free-form line on stderr, prefixed "korvath: ".
void LogError(const std::string& message);

} // namespace platform
