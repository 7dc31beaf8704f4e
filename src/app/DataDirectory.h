#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Outcome.h"

// Where the game's world is: the first of, in order, the --data option, $KORVATH_DATA, the
// installed share directory and the build tree's data. A choice the player made (the option or
// the variable) is the only place looked at: falling back would hide a typing error.
struct DataSearch {
    std::optional<std::filesystem::path> option;
    std::optional<std::filesystem::path> environment;
    // The running binary, from which the installed and build-tree places follow.
    std::filesystem::path executable;
};

struct DataDirectory {
    std::filesystem::path directory;           // empty when none was found
    std::vector<std::filesystem::path> looked; // every place tried, in order
    std::string error;                         // one line naming the places when none was found
    bool Found() const { return !directory.empty(); }
};

// A world the builder finished lists its files in this manifest; a directory without it, or
// missing a file it names, is not the game's data (or is a broken install).
inline constexpr const char* kWorldManifest = ".worldbuild-files";

// <prefix>/share/korvath for a binary in <prefix>/bin.
std::filesystem::path InstalledDataDirectory(const std::filesystem::path& executable);
// build/data for the build tree's build/src/app/korvath; empty outside a build tree.
std::filesystem::path BuildTreeDataDirectory(const std::filesystem::path& executable);
// Whether the directory holds a whole world, and why not.
core::Status CheckWorld(const std::filesystem::path& directory);
DataDirectory FindDataDirectory(const DataSearch& search);
