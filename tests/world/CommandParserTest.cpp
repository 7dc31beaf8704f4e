// Readable commands become the exact records the sequence player reads from room files.
#include <gtest/gtest.h>

#include "CommandParser.h"

namespace {

struct Case {
    const char* line;
    RoomCommand expected;
};

// Every floor point of the fixture projects to (100 + x, 200 + z) in camera 1 of "Here.x"
// and (300 + x, 400 + z) in camera 2 of "There.x".
bool FakeFloor(const std::string& room, std::uint32_t camera, float x, float z, int* sx, int* sy, std::string* error)
{
    if (room == "Here.x" && camera == 1) {
        *sx = 100 + static_cast<int>(x);
        *sy = 200 + static_cast<int>(z);
        return true;
    }
    if (room == "There.x" && camera == 2) {
        *sx = 300 + static_cast<int>(x);
        *sy = 400 + static_cast<int>(z);
        return true;
    }
    *error = "no such camera";
    return false;
}

class CommandParserTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandParserTest, MakesTheRecord)
{
    CommandParser parser("Here.x", 1, FakeFloor);
    RoomCommand c;
    std::string error;
    ASSERT_TRUE(parser.Parse(GetParam().line, &c, &error)) << error;
    const RoomCommand& e = GetParam().expected;
    EXPECT_EQ(c.type, e.type);
    EXPECT_EQ(c.text, e.text);
    EXPECT_EQ(c.p1, e.p1);
    EXPECT_EQ(c.p2, e.p2);
    EXPECT_EQ(c.p3, e.p3);
    EXPECT_EQ(c.p4, e.p4);
    EXPECT_EQ(c.p5, e.p5);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandParserTest,
    ::testing::Values(
        Case{"FacePoint 645 653", {0, "", 0, 645, 653, 0, 0}}, Case{"Wait 4000", {1, "", 4000, 0, 0, 0, 0}},
        Case{"Wait 3000 skippable", {1, "", 3000, 0, 0, 0, 1}}, Case{"WalkTo 500 600 wait", {2, "", 0, 500, 600, 1, 0}},
        Case{"WalkTo 500 600", {2, "", 0, 500, 600, 0, 0}}, Case{"WalkTo floor 20 30 wait", {2, "", 0, 120, 230, 1, 0}},
        Case{"PlaySound 6", {3, "", 6, 0, 0, 0, 0}}, Case{"PlaySound 2 wait skippable", {3, "", 2, 1, 0, 0, 1}},
        Case{"StopPlayer", {4, "", 0, 0, 0, 0, 0}}, Case{"PlayAnimation 3", {5, "", 3, 0, 0, 0, 0}},
        Case{"PlacePlayer floor 5 6", {6, "", 105, 206, 0, 0, 0}}, Case{"SetFlag marlo_talk 1", {7, "", 2, 1, 0, 0, 0}},
        Case{"ChangeRoom \"Mine.x\" 1 400 600", {8, "Mine.x", 1, 400, 600, 0, 0}},
        Case{"ChangeRoom \"There.x\" 2 floor 1 2", {8, "There.x", 2, 301, 402, 0, 0}},
        Case{"ChangeRoom \"\" 1 floor 7 8", {8, "", 1, 107, 208, 0, 0}},
        Case{"FadeOut 0 0 0 1000", {9, "", 0, 0, 0, 1000, 0}},
        Case{"FadeIn 255 128 0 2000", {10, "", 255, 128, 0, 2000, 0}},
        Case{"ShowText \"Two tins, one wire.\" 255 255 255", {11, "Two tins, one wire.", 255, 255, 255, 0, 0}},
        Case{"ShowText \"\" 255 255 255", {11, "", 255, 255, 255, 0, 0}},
        Case{"SignalScripts 1 1 2", {12, "", 1, 1, 2, 0, 0}}, Case{"SetCursor 0", {13, "", 0, 0, 0, 0, 0}},
        Case{"SetCursor knife", {13, "", 18, 0, 0, 0, 0}}, Case{"SetFlag cans used_up", {7, "", 11, 2, 0, 0, 0}},
        Case{"Quit", {14, "", 0, 0, 0, 0, 0}}, Case{"DisableInventory", {15, "", 0, 0, 0, 0, 0}},
        Case{"EnableInventory", {16, "", 0, 0, 0, 0, 0}}, Case{"HideSaveButton", {17, "", 0, 0, 0, 0, 0}},
        Case{"ShowSaveButton", {18, "", 0, 0, 0, 0, 0}}, Case{"ClearFlags", {19, "", 0, 0, 0, 0, 0}}));

TEST(CommandParserErrors, RefusesWhatTheGameCouldNotRun)
{
    CommandParser parser("Here.x", 1, FakeFloor);
    const char* bad[] = {
        "Teleport 1 2",                         // no such command
        "WalkTo 500",                           // a point needs two numbers
        "WalkTo 500 600 hurry",                 // unknown trailing word
        "SetFlag marlo_talk -1",                // flags are unsigned
        "SetFlag marlo_talk 99999999999",       // beyond 32 bits
        "SetFlag 2 1",                          // a flag goes by its name
        "ChangeRoom Mine.x 1 0 0",              // the file must be quoted
        "ChangeRoom \"Nowhere.x\" 1 floor 0 0", // a floor point needs a known camera
        "ShowText \"unclosed 255 255 255",
        "WalkTo floor 2000 0 wait", // lands off screen
        "",
    };
    for (const char* line : bad) {
        RoomCommand c;
        std::string error;
        EXPECT_FALSE(parser.Parse(line, &c, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

// A line stays up long enough to read at 15 characters a second, and never under 3 s; a longer
// wait written in the room stays as written; a wait not after a line is left alone.
TEST(ReadingTime, WaitsAfterLinesGrowToTheirReadingTime)
{
    const std::string longLine(75, 'x'); // 5 s of reading
    const std::string accents = "\xC3\xA9t\xC3\xA9";
    EXPECT_EQ(CommandParser::ReadingTime(longLine), 5000u);
    EXPECT_EQ(CommandParser::ReadingTime("Hm."), 3000u);
    EXPECT_EQ(CommandParser::ReadingTime(std::string(60, 'y') + accents), 4200u) << "characters, not bytes";
    std::vector<RoomCommand> list = {{11, longLine, 255, 255, 255},
                                     {1, "", 2000, 0, 0, 0, 1},
                                     {11, "Hm.", 255},
                                     {1, "", 6000},
                                     {11, "", 255},
                                     {1, "", 100},
                                     {7, "", 2, 1},
                                     {1, "", 500}};
    CommandParser::LengthenReadingWaits(&list);
    EXPECT_EQ(list[1].p1, 5000u);
    EXPECT_EQ(list[1].p5, 1u) << "still skippable";
    EXPECT_EQ(list[3].p1, 6000u);
    EXPECT_EQ(list[5].p1, 100u) << "clearing the line needs no reading";
    EXPECT_EQ(list[7].p1, 500u);
}

} // namespace
