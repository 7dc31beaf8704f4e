// The world build as a whole, on a small world made here: the same sources give the same
// bytes, an unchanged world is taken from the output or the user cache without rendering,
// saved games in the output survive, only changed scenes are rendered again, and a missing
// POV-Ray stops the build.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "WorldBuilder.h"

namespace fs = std::filesystem;

namespace {

// Parent directories are made first, so a test can name a file in a tree that does not exist yet.
// An existing file is truncated and replaced, which is how the tests change a source between two
// builds.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Keys are paths relative to root with forward slashes, so trees under different roots can be
// compared key by key. Directories leave no entry.
std::map<std::string, std::string> ReadTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return files;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value)
        : name_(name)
    {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer getenv returned. had_ tells a variable that was set but empty from one that
        // was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    // Restoring happens at the end of the scope, so a test can hide PATH for one block and have it
    // back for the next build.
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class WorldBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the path and rely on the clearing below and in TearDown.
        root_ = fs::temp_directory_path() / ("worldbuild-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        content_ = root_ / "content";
        Write(content_ / "interface.json", R"({"images": [
            {"file": "Pointer.dds", "paint": "cursor", "shape": "pointer", "format": "dds-alpha", "size": [128, 128]},
            {"file": "Save.LOC", "paint": "button", "label": "Save", "format": "dds-opaque", "size": [100, 40]}]})");
        // The room below names Tick.wav too. Two tests rewrite this file with other seconds and
        // pitch to get a change that touches no scene.
        Write(content_ / "sounds.json",
              R"({"sounds": [{"file": "Tick.wav", "kind": "click", "seconds": 0.1, "pitch": 900}]})");
        Write(content_ / "characters.json", R"({"characters": [{
            "profileFile": "VEX Character Profile.x", "fileStem": "VEX", "height": 178,
            "outfit": "prisonOveralls", "hair": "cropped", "skinColour": "#C9997A", "hairColour": "#3A2A1E",
            "clothColour": "#C9622C", "legColour": "#C9622C", "trimColour": "#3A3A3A", "shoeColour": "#2A2520",
            "skirtColour": "#3F3532", "clips": [{"animation": "walk", "clip": "walk"}]}]})");
        // Camera 1 looks at the props and cuts the rock out as foreground, which the tests expect
        // as "Tiny 1.dds" and "Tiny 1 Cut 1.dds"; camera 2 is a menu picture.
        // OnlyChangedScenesAreRenderedAgain searches this text for the rock's radius, so its
        // spelling must stay as it is there.
        Write(content_ / "rooms" / "tiny.json", R"({
            "file": "Tiny.x", "room": 4,
            "sounds": [{"file": "Tick.wav", "id": 3}],
            "materials": {"stone": {"pattern": "granite", "colour": [0.5, 0.4, 0.3], "colour2": [0.2, 0.2, 0.2], "scale": 30}},
            "props": [{"name": "floor", "shape": "box", "min": [-300, -5, -300], "max": [300, 0, 300], "material": "stone"},
                      {"name": "rock", "shape": "sphere", "centre": [0, 40, 0], "radius": 40, "material": "stone", "obstacle": true}],
            "lights": [{"at": [100, 400, -200], "intensity": 1.0}],
            "walkable": [[-250, -250], [250, -250], [250, 250], [-250, 250]],
            "waypoints": [{"id": 1, "at": [-150, -150], "links": [2]}, {"id": 2, "at": [150, -150]}],
            "cameras": [
              {"id": 1, "eye": [0, 400, -600], "at": [0, 0, 0], "background": "Tiny 1.dds", "foreground": ["rock"],
               "regions": [{"prop": "rock", "cursor": 9, "do": ["WalkTo floor -150 -150 wait", "ShowText \"A rock.\" 255 255 255"]}]},
              {"id": 2, "background": "Tiny 2.dds", "picture": "menu", "noPlayer": true,
               "menu": {"title": "Tiny", "buttons": [{"label": "Back", "rect": [400, 300, 600, 360]}]},
               "regions": [{"rect": [400, 300, 600, 360], "do": ["ChangeRoom \"\" 1 floor 0 -200"]}]}]})");
    }
    // GoogleTest calls this after a failed ASSERT too, so content, outputs and cache go together.
    void TearDown() override { fs::remove_all(root_); }

    // Each call makes a new WorldBuilder, so no builder object carries state from one build to the
    // next.
    bool Build(const fs::path& out, bool useCache)
    {
        WorldBuilder::Options options;
        options.contentDir = content_;
        options.outDir = out;
        options.useCache = useCache;
        return WorldBuilder(options).Run();
    }

    fs::path root_, content_;
};

TEST_F(WorldBuildTest, SameSourcesGiveTheSameBytes)
{
    // Keeps the user cache under root_, so each test starts with an empty one and leaves the
    // developer's own alone.
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "cache").string());
    // With the cache off and separate output directories, the second build has nothing of the
    // first to copy.
    ASSERT_TRUE(Build(root_ / "one", false));
    ASSERT_TRUE(Build(root_ / "two", false));
    auto one = ReadTree(root_ / "one"), two = ReadTree(root_ / "two");
    EXPECT_EQ(one.size(), two.size());
    // Named files are checked as well, since two equally incomplete trees would also match each
    // other.
    for (const char* name :
         {"Tiny.x", "Tiny 1.dds", "Tiny 1 Cut 1.dds", "Tiny 2.dds", "Pointer.dds", "Save.LOC", "Tick.wav"})
        EXPECT_TRUE(one.count(name)) << name;
    // Equal counts together with this loop prove equal sets of names. count comes first because
    // operator[] would insert an empty entry for a missing name.
    for (const auto& [name, bytes] : one)
        EXPECT_TRUE(two.count(name) && two[name] == bytes) << name << " differs between two builds";
}

TEST_F(WorldBuildTest, UnchangedWorldIsReusedFromOutputAndUserCache)
{
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "cache").string());
    fs::path out = root_ / "data";
    ASSERT_TRUE(Build(out, true));
    auto built = ReadTree(out);
    // Written after built was read, so the saved game is not among the files expected in the fresh
    // output below.
    Write(out / "SAVEGAME01.X", "a saved game");

    {
        // Neither reuse may render: without POV-Ray on the path a render would fail.
        ScopedEnv noPath("PATH", "/nonexistent");
        // The time limit covers the reuse from the output only; the restore from the cache is not
        // timed.
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Build(out, true));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // A new, empty output directory leaves the user cache as the only source for the files.
        fs::path fresh = root_ / "fresh-clone" / "data";
        ASSERT_TRUE(Build(fresh, true));
        auto restored = ReadTree(fresh);
        for (const auto& [name, bytes] : built)
            EXPECT_TRUE(restored.count(name) && restored[name] == bytes) << name;
    }
    // A changed source builds again, and the saved game stays.
    Write(content_ / "sounds.json",
          R"({"sounds": [{"file": "Tick.wav", "kind": "click", "seconds": 0.2, "pitch": 700}]})");
    ASSERT_TRUE(Build(out, true));
    auto rebuilt = ReadTree(out);
    EXPECT_NE(rebuilt["Tick.wav"], built["Tick.wav"]);
    EXPECT_EQ(rebuilt["SAVEGAME01.X"], "a saved game");
}

// POV-Ray behind a wrapper that notes every render: a change that leaves the scenes alone
// renders nothing again; a changed prop renders its room again.
TEST_F(WorldBuildTest, OnlyChangedScenesAreRenderedAgain)
{
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "cache").string());
    const fs::path bin = root_ / "bin", calls = root_ / "calls.txt";
    // Calls with --version pass uncounted; any other call adds one line to calls.txt. The real
    // program is called by its full path, since a lookup through PATH would find this wrapper
    // again, and exec hands its exit status straight to the builder.
    Write(bin / "povray", "#!/bin/sh\ncase \"$1\" in --version) ;; *) echo render >> '" + calls.string() +
                              "' ;; esac\nexec /usr/bin/povray \"$@\"\n");
    // A file written through a stream is not executable, and the shell script must be.
    fs::permissions(bin / "povray", fs::perms::owner_all);
    ScopedEnv path("PATH", bin.string() + ":" + std::getenv("PATH"));
    // One newline is one render. Before the first render the file does not exist and the count is
    // 0.
    auto renders = [&] {
        std::ifstream in(calls);
        return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
    };

    ASSERT_TRUE(Build(root_ / "one", true));
    const auto first = renders();
    // Without this, the equality below would also hold if the wrapper had never been called.
    EXPECT_GT(first, 0);
    Write(content_ / "sounds.json",
          R"({"sounds": [{"file": "Tick.wav", "kind": "click", "seconds": 0.2, "pitch": 700}]})");
    // Output two starts empty, so its scenes must come from the cache that build one filled.
    ASSERT_TRUE(Build(root_ / "two", true));
    EXPECT_EQ(renders(), first);
    auto one = ReadTree(root_ / "one"), two = ReadTree(root_ / "two");
    EXPECT_EQ(one["Tiny 1.dds"], two["Tiny 1.dds"]);
    EXPECT_EQ(one["Tiny 1 Cut 1.dds"], two["Tiny 1 Cut 1.dds"]);

    std::ifstream in(content_ / "rooms" / "tiny.json");
    std::string room((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The searched text is exactly 12 characters long. If it were not found, replace would throw
    // on npos and fail the test.
    room.replace(room.find("\"radius\": 40"), 12, "\"radius\": 50");
    Write(content_ / "rooms" / "tiny.json", room);
    ASSERT_TRUE(Build(root_ / "three", true));
    // Only an increase is asked for, so the test does not depend on how many renders one room
    // takes.
    EXPECT_GT(renders(), first);
}

TEST_F(WorldBuildTest, MissingPovRayStopsTheBuildAndKeepsTheOldOutput)
{
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "cache").string());
    fs::path out = root_ / "data";
    // The output holds a saved game but no built world, so Tiny.x could only come from the build
    // that has to fail.
    Write(out / "SAVEGAME02.X", "kept");
    ScopedEnv noPath("PATH", "/nonexistent");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Build(out, false));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("POV-Ray"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(out / "Tiny.x"));
    EXPECT_TRUE(fs::exists(out / "SAVEGAME02.X"));
}

TEST_F(WorldBuildTest, BrokenSourceIsReportedWithItsFile)
{
    ScopedEnv cache("XDG_CACHE_HOME", (root_ / "cache").string());
    Write(content_ / "rooms" / "tiny.json", R"({"file": "Tiny.x", "room": 4, "cameras": [
        {"id": 1, "background": "T.dds", "regions": [{"rect": [0, 0, 10, 10], "do": ["Jump 3"]}]}]})");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Build(root_ / "data", false));
    std::string said = testing::internal::GetCapturedStderr();
    // The message must carry both the file name and the text of the rejected action, so an author
    // can find the place.
    EXPECT_NE(said.find("tiny.json"), std::string::npos) << said;
    EXPECT_NE(said.find("Jump 3"), std::string::npos) << said;
}

} // namespace
