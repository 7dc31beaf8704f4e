// The room sources name every story flag; a number no name covers, a number written where a
// name exists and a misspelt name each stop the world with the file and the place at fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommandParser.h"
#include "FlagResolver.h"
#include "RoomLoader.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"

namespace fs = std::filesystem;

namespace {

// KORVATH_SOURCE_DIR wins when set. Without it the rooms are looked for below the directory the
// test was started in, so that must be the source root.
fs::path SourceDir()
{
    const char* source = std::getenv("KORVATH_SOURCE_DIR");
    return source ? fs::path(source) : fs::current_path();
}

// Names alone are checked here, so every floor point lands on the screen.
bool AnyFloor(const std::string&, std::uint32_t, float, float, int* sx, int* sy, std::string*)
{
    *sx = 0;
    *sy = 0;
    // Success for every point means a command is never faulted over where it sends someone, so the
    // faults left are about its words.
    return true;
}

// Every fault of the story's words in a folder of room sources, one line each.
std::vector<std::string> StoryFaults(const fs::path& rooms)
{
    std::vector<std::string> faults;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(rooms))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        RoomSource room;
        std::string error;
        // Faulty conditions surface here, since the parser below is given only command lines. A
        // room that fails to load adds its one error and is skipped, so faults in its commands
        // stay hidden until it loads.
        if (!LoadRoomSource(file, &room, &error)) {
            faults.push_back(error);
            continue;
        }
        for (const CameraSource& camera : room.cameras) {
            const CommandParser parser(room.file, camera.id, AnyFloor);
            for (std::size_t r = 0; r < camera.regions.size(); ++r)
                for (const ActionListSource& list : camera.regions[r].lists)
                    for (const std::string& line : list.commands) {
                        RoomCommand command;
                        // Regions are counted from 1 in the message, to match the loader's own:
                        // the second region has r = 1 and reads "region 2". Parsing goes on after
                        // a fault, so one run lists every bad command of a loaded room.
                        if (!parser.Parse(line, &command, &error))
                            faults.push_back(file.string() + ": camera " + std::to_string(camera.id) + " region " +
                                             std::to_string(r + 1) + ": " + error);
                    }
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& faults)
{
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    return all;
}

TEST(StoryFlags, TheWorldsRoomsNameEveryFlag)
{
    // A missing folder makes the directory iterator throw, so a wrong source directory fails the
    // test instead of passing as a world without faults.
    const std::vector<std::string> faults = StoryFaults(SourceDir() / "content" / "rooms");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

class StoryFaultsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("story-flags-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Both strings are pasted into the JSON as they are, so they must hold no quotes or
    // backslashes. The plain first region puts the fault in region 2, which shows that the count
    // is right.
    void WriteRoom(const std::string& name, const std::string& condition, const std::string& command)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Writing the same name again replaces the old room.
        std::ofstream(dir_ / name) << R"({"file": "Here.x", "room": 1, "cameras": [{"id": 2,
            "background": "Here 2.dds", "regions": [{"rect": [0, 0, 10, 10]},
            {"rect": [0, 0, 10, 10], "if": [")"
                                   << condition << R"("], "do": [")" << command << R"("]}]}]})";
    }

    fs::path dir_;
};

struct Fault {
    const char* condition;
    const char* command;
    const char* expected; // the place and the word at fault
};

TEST_F(StoryFaultsFixture, EachFaultNamesItsFileAndPlace)
{
    // Each case spoils either the condition or the command and keeps the other valid, so exactly
    // one fault is due.
    const Fault cases[] = {
        {"cans_in_mien=1", "Quit", "here.json: camera 2 region 2: condition \"cans_in_mien=1\": unknown flag"},
        {"42=1", "Quit", "condition \"42=1\": no name covers flag 42"},
        {"40=1", "Quit", "flag 40 has a name: write \"cans_in_mine\""},
        {"cursor=tin", "Quit", "flag \"cursor\" has no value \"tin\""},
        {"cans_in_mine=1", "SetFlag 42 1", "here.json: camera 2 region 2: \"SetFlag 42 1\": no name covers flag 42"},
        {"cans_in_mine=1", "SetFlag journey 1", "\"SetFlag journey 1\": unknown flag \"journey\""},
        {"cans_in_mine=1", "SetFlag cans usedup", "flag \"cans\" has no value \"usedup\""},
        {"cans_in_mine=1", "SetCursor tin", "flag \"cursor\" has no value \"tin\""},
    };
    for (const Fault& c : cases) {
        WriteRoom("here.json", c.condition, c.command);
        const std::vector<std::string> faults = StoryFaults(dir_);
        ASSERT_EQ(faults.size(), 1u) << c.condition << " / " << c.command << "\n" << Lines(faults);
        // A search, not a comparison, because the message may begin with the temporary folder's
        // path, which changes with each run.
        EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
    }
}

struct Resolved {
    const char* condition;
    std::uint32_t key;
    std::uint32_t value;
};

// Names stand for the numbers the game's own headers give them.
TEST(StoryFlags, NamesAreTheGamesNumbers)
{
    // An item's own number can be the flag, as with phone, or the value, as with desk_choice. The
    // last case is the largest 32-bit unsigned number, which a signed conversion would not hold.
    const Resolved cases[] = {
        {"cursor=full_container", 1, item::kFullContainer},
        {"cans_in_mine=0", story::kCansInMineFlag, 0},
        {"journey_allowed=1", story::kJourneyAllowedFlag, 1},
        {"phone=used_up", item::kPhone, item::kUsedUp},
        {"doll_with_teleporter=held", item::kDollWithTeleporter, item::kHeld},
        {"dr_ozz_stage=combination_told", story::kDrOzzStageFlag, story::kDrOzzCombinationTold},
        {"desk_choice=doll_with_teleporter", story::kDeskChoiceFlag, item::kDollWithTeleporter},
        {"pad_progress=4294967295", story::kPadProgressFlag, 4294967295u},
    };
    for (const Resolved& c : cases) {
        std::pair<std::uint32_t, std::uint32_t> condition;
        std::string error;
        ASSERT_TRUE(FlagResolver::Condition(c.condition, &condition, &error)) << error;
        EXPECT_EQ(condition.first, c.key) << c.condition;
        EXPECT_EQ(condition.second, c.value) << c.condition;
    }
}

} // namespace
