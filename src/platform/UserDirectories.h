#pragma once

#include <filesystem>
#include <string>

#include "core/Outcome.h"

namespace platform {

// Where the game keeps what belongs to the player, after the XDG base directories: saves and
// screenshots under $XDG_DATA_HOME/korvath (~/.local/share/korvath when unset or not absolute).
// Empty when neither XDG_DATA_HOME nor HOME says where that is.
std::filesystem::path UserDataDirectory();
std::filesystem::path SavesDirectory();
std::filesystem::path ScreenshotsDirectory();
// The settings under $XDG_CONFIG_HOME/korvath (~/.config/korvath); empty as above.
std::filesystem::path UserConfigDirectory();
std::filesystem::path SettingsFile();

// Makes the directory and any missing parent, each new one readable by its owner only (0700),
// as the XDG rules ask; directories that exist keep their mode. The reason when it cannot be
// made or is not a directory.
core::Status MakePrivateDirectories(const std::filesystem::path& directory);

// The running binary's own path, whatever the working directory (the data is found from it);
// `fallback` (argv[0]) when the system does not say.
std::filesystem::path ExecutablePath(const std::filesystem::path& fallback);

} // namespace platform
