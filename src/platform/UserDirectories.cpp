/*
 * Finds the player's data and configuration directories from the environment, creates directories
 * with private permissions, and locates the running binary. The path functions only build names
 * and touch no disk; a caller passes the result to MakePrivateDirectories before writing there. An
 * empty path means no location is known and is passed along unchanged.
 */
#include "platform/UserDirectories.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path XdgDirectory(const char* variable, const fs::path& underHome)
{
    // The XDG rules ignore a relative value: it would move with the working directory.
    if (const char* xdg = std::getenv(variable); xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "korvath";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return fs::path(home) / underHome / "korvath";
    return {};
}

} // namespace

fs::path UserDataDirectory()
{
    return XdgDirectory("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path UserConfigDirectory()
{
    return XdgDirectory("XDG_CONFIG_HOME", ".config");
}

fs::path SettingsFile()
{
    fs::path root = UserConfigDirectory();
    // Appending to an empty root would give a relative path, and the file would land in the
    // working directory.
    return root.empty() ? root : root / "settings.json";
}

fs::path SavesDirectory()
{
    fs::path root = UserDataDirectory();
    return root.empty() ? root : root / "saves";
}

fs::path ScreenshotsDirectory()
{
    fs::path root = UserDataDirectory();
    return root.empty() ? root : root / "screenshots";
}

core::Status MakePrivateDirectories(const fs::path& directory)
{
    if (directory.empty()) return core::Fail("no directory (neither XDG_DATA_HOME nor HOME is set)");
    fs::path made;
    for (const fs::path& part : directory) {
        made /= part;
        // An existing part is accepted even if it is a file: as a parent it makes the next mkdir
        // fail, and as the last part it fails the is_directory test below.
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return core::Fail(made.string() + ": " + std::strerror(errno));
    }
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return core::Fail(directory.string() + ": not a directory");
    return {};
}

fs::path ExecutablePath(const fs::path& fallback)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    // Resolved against the working directory of the moment, so a relative fallback is only right
    // before that directory changes.
    fs::path absolute = fs::absolute(fallback, ec);
    return ec ? fallback : absolute;
}

} // namespace platform
