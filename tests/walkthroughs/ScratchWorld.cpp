/*
 * Builds a temporary directory of links to the built world's top entries and makes it the working
 * directory of the whole process. The path is kept as soon as the directory exists, so the
 * destructor also clears up after a Create that failed halfway. The destructor goes back to the
 * previous directory before it deletes this one.
 */
#include "walkthroughs/ScratchWorld.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// "SAVEGAME01.X" and the like, in any case.
bool IsSavedGame(const fs::path& file)
{
    std::string name = file.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::string prefix = "SAVEGAME";
    const std::string suffix = ".X";
    // At least one character must stand between the two: "SAVEGAME.X" has 10, which is not more
    // than 8 + 2.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                       [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

ScratchWorld::~ScratchWorld()
{
    if (path_.empty()) return;
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // Removes the links, never what they point to.
    fs::remove_all(path_, ignored);
}

fs::path ScratchWorld::BuiltWorld()
{
    const char* binary = std::getenv("KORVATH_BINARY_DIR");
    return fs::path(binary ? binary : "build") / "data";
}

bool ScratchWorld::Create(const fs::path& world, std::string* error)
{
    std::error_code failure;
    // A link with a relative target would be resolved from the scratch directory, not from here.
    const fs::path absoluteWorld = fs::absolute(world, failure);
    if (failure || !fs::is_directory(absoluteWorld)) {
        *error = world.string() + " is missing: run worldbuild --quality draft --out build/data content first";
        return false;
    }
    // A writable array, because mkdtemp puts the name it chose over the X's.
    char pattern[] = "/tmp/korvath-walkthrough-XXXXXX";
    if (!mkdtemp(pattern)) {
        *error = "cannot make a scratch directory in /tmp";
        return false;
    }
    path_ = pattern;
    for (const fs::directory_entry& entry : fs::directory_iterator(absoluteWorld, failure)) {
        if (IsSavedGame(entry.path())) continue;
        fs::create_symlink(entry.path(), path_ / entry.path().filename(), failure);
        if (failure) break;
    }
    if (!failure) {
        previous_ = fs::current_path(failure);
        if (!failure) fs::current_path(path_, failure);
    }
    // Also reached when the world could not be listed: the loop then has no entries and failure is
    // set.
    if (failure) {
        *error = "cannot link " + absoluteWorld.string() + " into " + path_.string() + ": " + failure.message();
        return false;
    }
    return true;
}
