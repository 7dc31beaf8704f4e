#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders under src, from the bottom up. A file may include its own folder and the
// folders of lower layers, never a folder of its own layer or above: dependencies only go down,
// so the folders form no cycle. A new folder joins a layer here before its first include.
const std::vector<std::vector<std::string>> kLayers = {
    {"core"},      // the game's shared constants and result type
    {"platform"},  // the operating system's side
    {"gfx"},       // textures, sprites, screen images, fades
    {"input"},     // cursor, sounds, the text line
    {"nav"},       // walk geometry on spans of obstacles and waypoints
    {"model"},     // skinned characters and their walks
    {"state"},     // story flags
    {"sequence"},  // action lists, their player and the host interface
    {"scripts"},   // event scripts and their registry
    {"menus"},     // the panel's buttons, the menu screens, saved games
    {"inventory"}, // the panel and its items
    {"room"},      // rooms, cameras, hot spots
    {"app"},       // the game, the shell and the table of every script
};

int LayerOf(const std::string& folder)
{
    for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
        for (const std::string& name : kLayers[layer])
            if (name == folder) return static_cast<int>(layer);
    }
    return -1;
}

// Empty when a file of the folder may include the path; otherwise why not.
std::string CheckInclude(const std::string& folder, const std::string& included)
{
    const std::size_t slash = included.find('/');
    if (slash == std::string::npos) return {}; // a system header or a file next to the includer
    const std::string target = included.substr(0, slash);
    if (target == folder) return {};
    const int from = LayerOf(folder);
    const int to = LayerOf(target);
    if (from < 0) return "folder " + folder + " has no place in the order";
    if (to < 0) return "folder " + target + " has no place in the order";
    if (to >= from) return folder + " may not include " + included + " (" + target + " is not below " + folder + ")";
    return {};
}

struct Include {
    std::string file;
    int line;
    std::string path;
};

std::vector<Include> QuotedIncludes(const fs::path& file, const fs::path& root)
{
    static const std::regex pattern(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, pattern))
            includes.push_back({fs::relative(file, root).string(), line, match[1].str()});
    }
    return includes;
}

fs::path SourceRoot()
{
    const char* dir = std::getenv("KORVATH_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) / "src" : fs::path();
}

TEST(IncludeOrder, TheRuleAllowsOnlyOwnAndLowerFolders)
{
    const struct {
        const char* folder;
        const char* include;
        bool allowed;
    } cases[] = {
        {"room", "room/CameraView.h", true},     // own folder
        {"room", "sequence/GameHost.h", true},   // below
        {"sequence", "room/Room.h", false},      // above
        {"nav", "model/Character.h", false},     // the walk geometry knows no character
        {"platform", "core/Outcome.h", true},    // the result type lies below the platform
        {"core", "platform/Result.h", false},    // and knows nothing of it
        {"app", "story/Intro.h", false},         // a folder without a place
        {"story", "sequence/GameHost.h", false}, // an includer without a place
        {"nav", "Point2.h", true},               // next to the includer
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckInclude(c.folder, c.include).empty(), c.allowed) << c.folder << " -> " << c.include;
}

TEST(IncludeOrder, EveryIncludeOfTheGameGoesDown)
{
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root)) << "KORVATH_SOURCE_DIR should name the source tree";
    int checked = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            for (const Include& include : QuotedIncludes(entry.path(), root)) {
                ++checked;
                const std::string why = CheckInclude(name, include.path);
                EXPECT_TRUE(why.empty()) << include.file << ":" << include.line << ": " << why;
            }
        }
    }
    EXPECT_GT(checked, 0) << "no include was read";
}

} // namespace
