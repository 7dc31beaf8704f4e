// Plays every walkthrough file of this folder on the real game over the built world. The files
// under steps/ are stretches of the story that start from a state only play reaches: they run
// when a walkthrough here plays them, never alone. Files named on the command line or in
// $KORVATH_WALKTHROUGHS (separated by colons) play too, as the cases Given/...: a recorded
// session sent with a report replays like any walkthrough of ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> WalkthroughFiles()
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(KORVATH_WALKTHROUGH_DIR))
        if (entry.path().extension() == ".walk") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Read before the cases are made: main takes them off the command line first.
std::vector<fs::path>& GivenFiles()
{
    static std::vector<fs::path> files;
    return files;
}

void AddGivenFile(const std::string& name)
{
    // Absolute now: each case runs in a scratch directory of its own.
    if (!name.empty()) GivenFiles().push_back(fs::absolute(name));
}

std::string CaseName(const testing::TestParamInfo<fs::path>& info)
{
    std::string name = info.param.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Two given files may share a name from different folders.
std::string GivenCaseName(const testing::TestParamInfo<fs::path>& info)
{
    return CaseName(info) + (info.index > 0 ? "_" + std::to_string(info.index) : std::string());
}

class Walkthrough : public testing::TestWithParam<fs::path> {};

TEST_P(Walkthrough, PlaysThrough)
{
    WalkthroughScript script;
    std::string error;
    ASSERT_TRUE(script.Load(GetParam(), &error)) << error;
    ScratchWorld world;
    ASSERT_TRUE(world.Create(ScratchWorld::BuiltWorld(), &error)) << error;
    WalkthroughRunner runner;
    runner.Start();
    std::string failure;
    EXPECT_TRUE(runner.Run(script, &failure)) << failure;
    RecordProperty("GameMilliseconds", std::to_string(runner.Frames() * WalkthroughRunner::kFrameMs));
}

INSTANTIATE_TEST_SUITE_P(Files, Walkthrough, testing::ValuesIn(WalkthroughFiles()), CaseName);
INSTANTIATE_TEST_SUITE_P(Given, Walkthrough, testing::ValuesIn(GivenFiles()), GivenCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Walkthrough);

TEST(WalkthroughSteps, EachIsPlayedByAWalkthrough)
{
    std::set<fs::path> played;
    for (const fs::path& file : WalkthroughFiles()) {
        WalkthroughScript script;
        std::string error;
        ASSERT_TRUE(script.Load(file, &error)) << error;
        for (const fs::path& read : script.Files())
            played.insert(fs::weakly_canonical(read));
    }
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(fs::path(KORVATH_WALKTHROUGH_DIR) / "steps")) {
        if (entry.path().extension() != ".walk") continue;
        EXPECT_TRUE(played.contains(fs::weakly_canonical(entry.path())))
            << entry.path() << " is played by no walkthrough, so nothing runs it";
    }
}

} // namespace

// Every argument that is no option is a walkthrough file to play.
int main(int argc, char** argv)
{
    if (const char* variable = std::getenv("KORVATH_WALKTHROUGHS")) {
        std::istringstream names(variable);
        for (std::string name; std::getline(names, name, ':');)
            AddGivenFile(name);
    }
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            argv[kept++] = argv[i];
        else
            AddGivenFile(argv[i]);
    argc = kept;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
