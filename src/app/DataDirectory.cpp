/*
 * Locates the game's world by building a list of candidate directories and taking the first one
 * that WorldProblem finds nothing wrong with. An empty string from WorldProblem means success;
 * other text is the reason for rejection, which FindDataDirectory joins with the others into one
 * error line. The installed and build-tree places are derived from the executable's path, and are
 * considered only when neither the option nor the environment variable is set.
 */
#include "app/DataDirectory.h"

#include <sstream>

#include "platform/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// A list of a few hundred file names; more is no world's.
constexpr std::size_t kMostManifestBytes = std::size_t{4} << 20;

std::string Quoted(const fs::path& path)
{
    // Appended piece by piece: GCC 12 at -O3 takes `"\"" + text` for an overlapping copy.
    std::string quoted(1, '"');
    quoted.append(path.string()).append(1, '"');
    return quoted;
}

} // namespace

fs::path InstalledDataDirectory(const fs::path& executable)
{
    return executable.parent_path().parent_path() / "share" / "korvath";
}

fs::path BuildTreeDataDirectory(const fs::path& executable)
{
    // A short relative path such as app/korvath runs out of parents and gives an empty tree;
    // without the test for that, CMakeCache.txt would be looked for in the working directory.
    const fs::path tree = executable.parent_path().parent_path().parent_path();
    std::error_code ec;
    if (tree.empty() || !fs::exists(tree / "CMakeCache.txt", ec)) return {};
    return tree / "data";
}

std::string WorldProblem(const fs::path& directory)
{
    // With an error code these queries return false instead of throwing, so an unreadable place is
    // reported like an absent one.
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return "no such directory";
    const fs::path list = directory / kWorldManifest;
    if (!fs::exists(list, ec)) return "no world in it (no " + std::string(kWorldManifest) + ")";
    std::string text, why;
    if (platform::Failed(platform::ReadFileText(list.string(), kMostManifestBytes, &text, &why)))
        return "its " + std::string(kWorldManifest) + " cannot be read (" + why + ")";
    std::istringstream manifest(text);
    std::string first;
    int missing = 0;
    for (std::string name; std::getline(manifest, name);) {
        if (name.empty() || fs::is_regular_file(directory / name, ec)) continue;
        // Only the first name is kept; with three files missing the message names it "and 2 more".
        if (missing++ == 0) first = name;
    }
    if (missing == 0) return {};
    std::string problem = "incomplete world: " + Quoted(first) + " is missing";
    if (missing > 1) problem += " and " + std::to_string(missing - 1) + " more";
    return problem;
}

DataDirectory FindDataDirectory(const DataSearch& search)
{
    DataDirectory result;
    std::vector<std::pair<fs::path, std::string>> candidates;
    if (search.option) {
        candidates.emplace_back(*search.option, "--data");
    } else if (search.environment) {
        candidates.emplace_back(*search.environment, "KORVATH_DATA");
    } else {
        candidates.emplace_back(InstalledDataDirectory(search.executable), "installed");
        // Added only when there is a build tree, so an installed game's error does not mention
        // one.
        if (fs::path tree = BuildTreeDataDirectory(search.executable); !tree.empty())
            candidates.emplace_back(tree, "build tree");
    }
    std::string reasons;
    for (const auto& [path, source] : candidates) {
        result.looked.push_back(path);
        const std::string problem = WorldProblem(path);
        if (problem.empty()) {
            std::error_code ec;
            // An absolute path stays valid if the working directory changes later; if it cannot be
            // formed, the path is used as given.
            const fs::path absolute = fs::absolute(path, ec);
            result.directory = ec ? path : absolute.lexically_normal();
            return result;
        }
        if (!reasons.empty()) reasons += "; ";
        reasons += source + " " + Quoted(path) + ": " + problem;
    }
    result.error = "no game data found (" + reasons + "); build it with scripts/play.sh or give --data DIR";
    return result;
}
