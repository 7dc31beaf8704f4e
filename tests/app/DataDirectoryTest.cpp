/*
 * Checks how the game finds its world directory and how it reads its command line. The lookup
 * tests build small worlds on disk, hand FindDataDirectory an option, an environment value and an
 * executable path as plain arguments, and compare the directory or the error it returns. A world
 * is complete when it has a manifest and the files listed there, so MakeWorld writes both and can
 * leave listed files out. The command line test needs no disk and runs one table through
 * CommandLine::Parse.
 */
#include "app/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "app/CommandLine.h"
#include "gfx/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Worlds in a scratch directory: "installed/bin/korvath" beside "installed/share/korvath", a
// build tree "tree/src/app/korvath" with "tree/data", and loose "a" and "b".
class DataDirectoryTest : public ::testing::Test {
protected:
    // Declared first because the paths below are built from it, and members are initialised in
    // declaration order.
    testfiles::ScratchDirectory scratch_;
    const fs::path root_ = scratch_.Path();
    const fs::path installedBinary_ = root_ / "installed" / "bin" / "korvath";
    const fs::path treeBinary_ = root_ / "tree" / "src" / "app" / "korvath";

    void SetUp() override
    {
        fs::create_directories(installedBinary_.parent_path());
        fs::create_directories(treeBinary_.parent_path());
        // Marks "tree" as a build tree. The table test clears only tree/data between its cases, so
        // this file stays in place for all of them.
        std::ofstream(root_ / "tree" / "CMakeCache.txt") << "# a build tree\n";
    }
    // A world that lists `files` and holds all of them but `missing`.
    static void MakeWorld(const fs::path& directory, const std::vector<std::string>& files,
                          const std::vector<std::string>& missing = {})
    {
        fs::create_directories(directory);
        std::ofstream manifest(directory / kWorldManifest);
        // A missing file still gets its line in the list and is only left off the disk, which is
        // what makes the world incomplete. With files {"GUI.X", "Mine.x"} and missing {"Mine.x"},
        // the list has two lines but only GUI.X exists.
        for (const std::string& file : files) {
            manifest << file << "\n";
            if (std::find(missing.begin(), missing.end(), file) == missing.end())
                std::ofstream(directory / file) << "x";
        }
    }
};

TEST_F(DataDirectoryTest, TakesTheFirstPlaceInOrderAndAnExplicitChoiceIsTheOnlyOneLookedAt)
{
    const fs::path installed = root_ / "installed" / "share" / "korvath";
    const fs::path tree = root_ / "tree" / "data";
    struct Case {
        const char* name;
        std::vector<fs::path> worlds; // complete worlds made for the case
        std::optional<fs::path> option, environment;
        fs::path executable;
        fs::path expected; // empty: none found
    };
    // The two "does not fall back" cases keep a complete world in a later place, so a search that
    // went on past the explicit choice would find it and fail the comparison with the empty path.
    const std::vector<Case> cases = {
        {"option over everything",
         {root_ / "a", root_ / "b", installed},
         root_ / "a",
         root_ / "b",
         installedBinary_,
         root_ / "a"},
        {"environment over installed",
         {root_ / "b", installed},
         std::nullopt,
         root_ / "b",
         installedBinary_,
         root_ / "b"},
        {"installed beside the binary", {installed, tree}, std::nullopt, std::nullopt, installedBinary_, installed},
        {"build tree next to its binary", {tree}, std::nullopt, std::nullopt, treeBinary_, tree},
        {"a missing option does not fall back", {installed}, root_ / "a", std::nullopt, installedBinary_, {}},
        {"a missing variable does not fall back", {tree}, std::nullopt, root_ / "b", treeBinary_, {}},
        {"no build tree outside one", {}, std::nullopt, std::nullopt, root_ / "loose" / "bin" / "korvath", {}},
        {"nothing anywhere", {}, std::nullopt, std::nullopt, treeBinary_, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world left from the previous case could be found by this one.
        for (const char* place : {"a", "b", "installed/share", "tree/data"})
            fs::remove_all(root_ / place);
        for (const fs::path& world : c.worlds)
            MakeWorld(world, {"GUI.X", "VEX Model.x"});
        const DataDirectory found = FindDataDirectory({c.option, c.environment, c.executable});
        EXPECT_EQ(found.directory, c.expected);
        EXPECT_EQ(found.Found(), found.error.empty()) << found.error;
        if (!found.Found()) {
            EXPECT_EQ(found.error.find('\n'), std::string::npos) << "one line";
            for (const fs::path& looked : found.looked)
                EXPECT_NE(found.error.find(looked.string()), std::string::npos) << found.error << " names " << looked;
        }
    }
}

TEST_F(DataDirectoryTest, AWorldMissingAListedFileOrItsListIsRefusedWithTheReason)
{
    MakeWorld(root_ / "a", {"GUI.X", "VEX Model.x", "Mine.x"}, {"VEX Model.x", "Mine.x"});
    fs::create_directories(root_ / "b");
    std::ofstream(root_ / "b" / "GUI.X") << "a room but no list";

    const DataDirectory partial = FindDataDirectory({root_ / "a", std::nullopt, treeBinary_});
    EXPECT_FALSE(partial.Found());
    // Two of the three listed files are absent: the first in list order is named and the other is
    // only counted.
    EXPECT_NE(partial.error.find("\"VEX Model.x\" is missing and 1 more"), std::string::npos) << partial.error;
    const DataDirectory unlisted = FindDataDirectory({root_ / "b", std::nullopt, treeBinary_});
    EXPECT_FALSE(unlisted.Found());
    EXPECT_NE(unlisted.error.find(kWorldManifest), std::string::npos) << unlisted.error;

    // A list that is no file is named, never waited on.
    fs::create_directories(root_ / "c");
    ASSERT_EQ(mkfifo((root_ / "c" / kWorldManifest).c_str(), 0600), 0);
    // Declared outside the lambda so that the result can still be checked after the call.
    DataDirectory piped;
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open of the list would hang the test here.
    EXPECT_TRUE(testfiles::ReturnsWithoutWaiting(
        [&] {
            piped = FindDataDirectory({root_ / "c", std::nullopt, treeBinary_});
        },
        root_ / "c" / kWorldManifest));
    EXPECT_FALSE(piped.Found());
    EXPECT_NE(piped.error.find("is a FIFO"), std::string::npos) << piped.error;

    // MakeWorld adds files without deleting any, so this second call supplies the two that were
    // absent and completes the world.
    MakeWorld(root_ / "a", {"GUI.X", "VEX Model.x", "Mine.x"});
    // The relative name resolves to the expected path only because the scratch directory is the
    // working directory.
    const DataDirectory whole = FindDataDirectory({fs::path("a"), std::nullopt, treeBinary_});
    EXPECT_EQ(whole.directory, root_ / "a") << "made absolute: the game changes into it";
}

TEST(CommandLineTest, ParsesTheOptionsAndRefusesWhatItDoesNotKnow)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        // Empty when neither window option is given, which differs from an explicit --fullscreen,
        // stored as false.
        std::optional<bool> windowed;
        std::optional<fs::path> data;
        std::optional<fs::path> record = std::nullopt;
    };
    // Of two opposite window options the last one counts, while --help wins over an earlier
    // --version. An option with a value takes it from the next argument or after an equals sign; a
    // value that is absent or empty is an error.
    const std::vector<Case> cases = {
        {{"korvath"}, Action::Play, std::nullopt, std::nullopt},
        {{"korvath", "--windowed"}, Action::Play, true, std::nullopt},
        {{"korvath", "--windowed", "--fullscreen"}, Action::Play, false, std::nullopt},
        {{"korvath", "--fullscreen", "--windowed"}, Action::Play, true, std::nullopt},
        {{"korvath", "--data", "/srv/world", "--windowed"}, Action::Play, true, fs::path("/srv/world")},
        {{"korvath", "--data=rel dir"}, Action::Play, std::nullopt, fs::path("rel dir")},
        {{"korvath", "--version"}, Action::Version, std::nullopt, std::nullopt},
        {{"korvath", "--version", "--help"}, Action::Help, std::nullopt, std::nullopt},
        {{"korvath", "-h"}, Action::Help, std::nullopt, std::nullopt},
        {{"korvath", "--data"}, Action::Error, std::nullopt, std::nullopt},
        {{"korvath", "--data="}, Action::Error, std::nullopt, std::nullopt},
        {{"korvath", "--windowd"}, Action::Error, std::nullopt, std::nullopt},
        {{"korvath", "--help", "extra"}, Action::Error, std::nullopt, std::nullopt},
        {{"korvath", "--record", "bug.walk", "--windowed"}, Action::Play, true, std::nullopt, fs::path("bug.walk")},
        {{"korvath", "--record=a b.walk"}, Action::Play, std::nullopt, std::nullopt, fs::path("a b.walk")},
        {{"korvath", "--record"}, Action::Error, std::nullopt, std::nullopt},
        {{"korvath", "--record="}, Action::Error, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.arguments)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const CommandLine line = CommandLine::Parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
        // The empty values in the error rows are placeholders, so the remaining fields are not
        // compared for them.
        if (c.action == Action::Error) continue;
        EXPECT_EQ(line.windowed, c.windowed);
        EXPECT_EQ(line.data, c.data);
        EXPECT_EQ(line.record, c.record);
    }
}

} // namespace
