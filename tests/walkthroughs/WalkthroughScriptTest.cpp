/*
 * Checks the parser by what it returns: the commands and defaults of good lines, and the exact
 * message for bad lines, unreadable files and files that play one another. No game runs; text goes
 * in through Parse, and real files through Load. The PlayedFiles fixture writes its walkthroughs
 * to a temporary folder made before each of its tests and removed after it. Messages are compared
 * whole, so a new wording in the parser has to be changed here as well. The last test covers the
 * key names and codes that the key and type commands depend on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/VirtualKeys.h"
#include "gfx/TestFiles.h"
#include "walkthroughs/WalkthroughScript.h"

namespace {

TEST(WalkthroughScript, ReadsEveryCommandWithItsArgumentsAndLine)
{
    const std::string text =
        "# a comment line\n"
        "\n"
        "move 512 360\n"
        "  click 10 20 right   # trailing comment\n"
        "click 1024 768\n"
        "key Escape\n"
        "type \"ab 7\"\n"
        "wait 1000\n"
        "waitidle\n"
        "waitidle 500\n"
        "expect flag 11 1\n"
        "expect flag 40 none\n"
        "expect flag -3 -7\n"
        "expect room \"Marlo Room.x\" camera 2\n"
        "expect room \"GUI.X\"\n"
        "expect text \"He said \\\"no\\\" # twice\"\n"
        "expect text \"\"\n"
        "expect cursor 10\n"
        "expect player 300 500\n"
        "expect player 300 500 12\n"
        "expect panel 11 14\n"
        "expect panel none\n";
    WalkthroughScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, "t.walk", &error)) << error;
    const auto& c = script.Commands();
    // An assertion that ends the test, because the lines below index up to c[19].
    ASSERT_EQ(c.size(), 20u);

    EXPECT_EQ(c[0].action, WalkthroughAction::Move);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].x, 512);
    EXPECT_EQ(c[0].y, 360);
    EXPECT_EQ(c[1].action, WalkthroughAction::Click);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[1].button, 1);
    // The indentation is gone, the trailing comment is kept.
    EXPECT_EQ(c[1].source, "click 10 20 right   # trailing comment");
    EXPECT_EQ(c[2].button, 0);
    // The upper limit itself is accepted; 1025 is among the bad lines below.
    EXPECT_EQ(c[2].x, 1024);
    EXPECT_EQ(c[3].action, WalkthroughAction::Key);
    // 27 is the Windows virtual-key code of Escape.
    EXPECT_EQ(c[3].keys, std::vector<int>{27});
    EXPECT_EQ(c[4].action, WalkthroughAction::Type);
    // Letters give the code of their capital, so a is 65 and b is 66; the space is 32 and the 7 is
    // 55.
    EXPECT_EQ(c[4].keys, (std::vector<int>{65, 66, 32, 55}));
    EXPECT_EQ(c[5].action, WalkthroughAction::Wait);
    EXPECT_EQ(c[5].ms, 1000u);
    EXPECT_EQ(c[6].action, WalkthroughAction::WaitIdle);
    EXPECT_EQ(c[6].ms, 60000u) << "a minute unless told";
    EXPECT_EQ(c[7].ms, 500u);
    EXPECT_EQ(c[8].action, WalkthroughAction::ExpectFlag);
    EXPECT_EQ(c[8].flagKey, 11);
    EXPECT_EQ(c[8].flagValue, 1);
    EXPECT_EQ(c[9].flagKey, 40);
    EXPECT_FALSE(c[9].flagValue.has_value()) << "none: the flag is absent";
    // Keys and values may both be negative, as they cover the signed 32-bit range.
    EXPECT_EQ(c[10].flagKey, -3);
    EXPECT_EQ(c[10].flagValue, -7);
    EXPECT_EQ(c[11].action, WalkthroughAction::ExpectRoom);
    EXPECT_EQ(c[11].text, "Marlo Room.x");
    EXPECT_EQ(c[11].camera, 2u);
    // No camera word leaves the field empty instead of 0, since 0 is a number the line could have
    // given.
    EXPECT_FALSE(c[12].camera.has_value());
    EXPECT_EQ(c[13].action, WalkthroughAction::ExpectText);
    // The backslashes are gone, and a # between quotes starts no comment.
    EXPECT_EQ(c[13].text, "He said \"no\" # twice");
    // An empty quoted string is a given argument, not a missing one.
    EXPECT_EQ(c[14].text, "");
    EXPECT_EQ(c[15].action, WalkthroughAction::ExpectCursor);
    EXPECT_EQ(c[15].cursorKind, 10);
    EXPECT_EQ(c[16].action, WalkthroughAction::ExpectPlayer);
    // The first player line gives no tolerance and gets the default of 4; the next one brings its
    // own.
    EXPECT_EQ(c[16].tolerance, 4);
    EXPECT_EQ(c[17].tolerance, 12);
    EXPECT_EQ(c[18].action, WalkthroughAction::ExpectPanel);
    EXPECT_EQ(c[18].items, (std::vector<std::int32_t>{11, 14}));
    EXPECT_EQ(c[19].action, WalkthroughAction::ExpectPanel);
    EXPECT_TRUE(c[19].items.empty());
}

// One bad line and the reason expected for it, without the "file:line: " in front.
struct BadLine {
    const char* text;
    const char* error;
};

TEST(WalkthroughScript, ABadLineIsAnErrorNamingTheFileLineAndReason)
{
    // Names are matched with their case, so Move is unknown. The numbers of twenty digits do not
    // fit 64 bits and must still be reported as outside the range. 18446744073709551616 is 2 to
    // the power of 64, which would become 0, an allowed time, if it wrapped round.
    const BadLine cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"Move 1 2", "unknown command \"Move\""},
        {"\"move\" 1 2", "a command starts with its name, not a quoted string"},
        {"move 1", "missing y"},
        {"move 1 2 3", "unexpected \"3\" at the end of the line"},
        {"move x 2", "x must be a whole number, not \"x\""},
        {"move 1.5 2", "x must be a whole number, not \"1.5\""},
        {"move 1025 2", "x 1025 is outside 0..1024"},
        {"move 99999999999999999999 2", "x 99999999999999999999 is outside 0..1024"},
        {"move 1 -99999999999999999999", "y -99999999999999999999 is outside 0..768"},
        {"wait 18446744073709551616", "milliseconds 18446744073709551616 is outside 0..3600000"},
        {"move 10 -1", "y -1 is outside 0..768"},
        {"click 1 2 middle", "the button is left or right, not \"middle\""},
        {"key", "missing key name"},
        {"key Esc", "unknown key \"Esc\""},
        {"key F13", "unknown key \"F13\""},
        {"type", "missing text to type"},
        {"type \"\"", "nothing to type"},
        {"type \"a!\"", "no key types '!'"},
        {"type two words", "unexpected \"words\" at the end of the line"},
        {"wait", "missing milliseconds"},
        {"wait -5", "milliseconds -5 is outside 0..3600000"},
        {"expect", "missing what to expect (flag, room, text, cursor, player or panel)"},
        {"expect colour 1", "cannot expect \"colour\" (flag, room, text, cursor, player or panel)"},
        {"expect panel", "missing item id"},
        {"expect panel 11 none", "item id must be a whole number, not \"none\""},
        {"expect panel 10", "item id 10 is outside 11..26"},
        {"expect flag 11", "missing flag value"},
        {"expect flag 11 yes", "flag value must be a whole number, not \"yes\""},
        {"expect flag 99999999999 1", "flag key 99999999999 is outside -2147483648..2147483647"},
        {"expect room \"Mine.x\" 1", "expected \"camera\", not \"1\""},
        {"expect room \"Mine.x\" camera", "missing camera"},
        {"expect text \"unfinished", "unterminated quoted string"},
        {"expect cursor 27", "cursor kind 27 is outside 0..26"},
    };
    for (const BadLine& bad : cases) {
        WalkthroughScript script;
        std::string error;
        // The bad line is always the third. The good wait before it has been read by then, so the
        // check for an empty list shows that it was dropped again.
        const std::string text = std::string("# first\nwait 16\n") + bad.text + "\nwait 16\n";
        EXPECT_FALSE(script.Parse(text, "dir/bad.walk", &error)) << bad.text;
        EXPECT_EQ(error, std::string("dir/bad.walk:3: ") + bad.error) << bad.text;
        EXPECT_TRUE(script.Commands().empty()) << bad.text;
    }
}

TEST(WalkthroughScript, AFileThatCannotBeReadIsAnErrorSayingWhy)
{
    testfiles::ScratchDirectory scratch;
    // Nothing ever writes to this FIFO. Opening one for reading normally blocks until a writer
    // comes, so a Load that simply opened it would hang.
    ASSERT_EQ(mkfifo("pipe.walk", 0600), 0);
    std::filesystem::create_directory("folder.walk");
    struct Case {
        const char* file;
        const char* error;
    };
    // These messages carry no line number, because the file fails before any line is read.
    const Case cases[] = {
        {"/nonexistent/none.walk", "/nonexistent/none.walk: cannot be read (cannot open: No such file or directory)"},
        {"pipe.walk", "pipe.walk: cannot be read (is a FIFO, not a file)"},
        {"folder.walk", "folder.walk: cannot be read (is a directory, not a file)"},
    };
    for (const Case& c : cases) {
        WalkthroughScript script;
        std::string error;
        // Starts as true, so the check below passes only if Load really ran and returned false.
        bool loaded = true;
        EXPECT_TRUE(testfiles::ReturnsWithoutWaiting([&] { loaded = script.Load(c.file, &error); }, "pipe.walk"));
        EXPECT_FALSE(loaded) << c.file;
        EXPECT_EQ(error, c.error);
    }
}

namespace fs = std::filesystem;

// Walkthrough files in a folder of their own, removed afterwards.
class PlayedFiles : public testing::Test {
protected:
    // Makes the fixture's folder together with the steps folder inside it.
    void SetUp() override { fs::create_directories(dir_ / "steps"); }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    // The full path as it appears in messages, because the files are loaded by their full path
    // too.
    std::string At(const std::string& name) const { return (dir_ / name).string(); }

    // The error of loading the file, or "" when it loads.
    std::string LoadError(const std::string& name)
    {
        WalkthroughScript script;
        std::string error;
        const bool loaded = script.Load(dir_ / name, &error);
        // A message must come with a failure and only with one, so callers can judge by the string
        // alone.
        EXPECT_EQ(loaded, error.empty()) << error;
        EXPECT_TRUE(error.empty() || script.Commands().empty()) << "a file that failed left commands";
        return error;
    }

    // The process id keeps test processes running at the same time apart. Tests of one process use
    // the same folder in turn, each starting with it empty.
    const fs::path dir_ = fs::temp_directory_path() / ("korvath-walks-" + std::to_string(::getpid()));
};

TEST_F(PlayedFiles, APlayedFilesCommandsComeInPlaceWithTheirOwnFileAndLine)
{
    Write("all.walk", "wait 1\nplay \"steps/start.walk\"  # from a new game\nwait 2\nplay steps/start.walk\n");
    // The path is taken from the steps folder where this file lies, not from the folder of
    // all.walk. It must come out as steps/end.walk, without the dots.
    Write("steps/start.walk", "# first\nkey A\nplay \"../steps/./end.walk\"\nkey B\n");
    Write("steps/end.walk", "\n\nwait 3\n");
    WalkthroughScript script;
    std::string error;
    ASSERT_TRUE(script.Load(dir_ / "all.walk", &error)) << error;

    struct Expected {
        std::string file;
        int line;
        std::string source;
        std::string playedFrom;
    };
    const std::string start = At("steps/start.walk");
    const std::string end = At("steps/end.walk");
    const Expected expected[] = {
        {At("all.walk"), 1, "wait 1", ""},
        {start, 2, "key A", At("all.walk") + ":2"},
        {end, 3, "wait 3", start + ":3, " + At("all.walk") + ":2"},
        {start, 4, "key B", At("all.walk") + ":2"},
        {At("all.walk"), 3, "wait 2", ""},
        {start, 2, "key A", At("all.walk") + ":4"},
        {end, 3, "wait 3", start + ":3, " + At("all.walk") + ":4"},
        {start, 4, "key B", At("all.walk") + ":4"},
    };
    const auto& commands = script.Commands();
    // Ends the test on a wrong count, since the loop indexes both lists with the same number.
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].file, expected[i].file);
        EXPECT_EQ(commands[i].line, expected[i].line);
        EXPECT_EQ(commands[i].source, expected[i].source);
        EXPECT_EQ(commands[i].playedFrom, expected[i].playedFrom);
    }
    EXPECT_EQ(script.Name(), At("all.walk")) << "the walkthrough keeps the name it was loaded by";
    EXPECT_EQ(script.Files(), (std::vector<fs::path>{At("all.walk"), start, end})) << "each file once";
}

TEST_F(PlayedFiles, APlayThatCannotBeReadOrGoesRoundIsAnErrorNamingEveryStep)
{
    Write("self.walk", "wait 1\nplay self.walk\n");
    // a.walk and steps/b.walk play each other; deep.walk, further down, enters that circle from
    // outside.
    Write("a.walk", "play steps/b.walk\n");
    Write("steps/b.walk", "wait 1\nplay ../a.walk\n");
    Write("missing.walk", "play steps/none.walk\n");
    Write("bad.walk", "wait 1\n\nplay steps/bad.walk\n");
    Write("steps/bad.walk", "wait 1\nwait soon\n");
    Write("deep.walk", "play a.walk\n");
    Write("bare.walk", "play\n");
    // The extra word is found before any file is opened, so it does not matter that there is no
    // b.walk in this folder.
    Write("two.walk", "play a.walk b.walk\n");
    // self.walk has no "played from" part, since the line at fault is in the file that was loaded.
    // For deep.walk the circle runs only from a.walk back to a.walk, and deep.walk itself appears
    // just in the chain of places at the end.
    const std::pair<const char*, std::string> cases[] = {
        {"self.walk",
         At("self.walk") + ":2: " + At("self.walk") + " plays itself: " + At("self.walk") + " -> " + At("self.walk")},
        {"a.walk", At("steps/b.walk") + ":2: " + At("a.walk") + " plays itself: " + At("a.walk") + " -> " +
                       At("steps/b.walk") + " -> " + At("a.walk") + " (played from " + At("a.walk") + ":1)"},
        {"deep.walk", At("steps/b.walk") + ":2: " + At("a.walk") + " plays itself: " + At("a.walk") + " -> " +
                          At("steps/b.walk") + " -> " + At("a.walk") + " (played from " + At("a.walk") + ":1, " +
                          At("deep.walk") + ":1)"},
        {"missing.walk", At("missing.walk") + ":1: " + At("steps/none.walk") +
                             " cannot be read (cannot open: No such file or directory)"},
        {"bad.walk", At("steps/bad.walk") + ":2: milliseconds must be a whole number, not \"soon\" (played from " +
                         At("bad.walk") + ":3)"},
        {"bare.walk", At("bare.walk") + ":1: missing file to play"},
        {"two.walk", At("two.walk") + ":1: unexpected \"b.walk\" at the end of the line"},
    };
    // LoadError also checks that a failed load leaves no commands.
    for (const auto& [file, error] : cases)
        EXPECT_EQ(LoadError(file), error) << file;
}

TEST(VirtualKeys, NamesAndCharactersGiveTheWindowsKeyCodes)
{
    // A single letter is taken in either case, so z gives 90, the code of Z. Return and Enter are
    // two names for the same key.
    const std::pair<const char*, int> names[] = {
        {"Escape", 27},  {"Return", 13},   {"Enter", 13}, {"Backspace", 8}, {"Delete", 46}, {"Space", 32},
        {"A", 65},       {"z", 90},        {"0", 48},     {"9", 57},        {"F1", 112},    {"F12", 123},
        {"Numpad0", 96}, {"Numpad9", 105}, {"Left", 37},  {"Down", 40},
    };
    for (const auto& [name, key] : names)
        EXPECT_EQ(VirtualKeys::FromName(name), key) << name;
    // Near misses: numbers just outside the F and Numpad ranges, a longer name in the wrong case,
    // two letters at once, and a valid name with something after it.
    for (const char* unknown : {"", "Esc", "F0", "F13", "Numpad10", "AB", "escape", "F1x"})
        EXPECT_FALSE(VirtualKeys::FromName(unknown).has_value()) << unknown;
    EXPECT_EQ(VirtualKeys::FromCharacter('q'), 81);
    EXPECT_EQ(VirtualKeys::FromCharacter('Q'), 81);
    EXPECT_EQ(VirtualKeys::FromCharacter('5'), 53);
    // 190 is the code of the key that types the full stop, not the character's own code, 46, which
    // as a key is Delete.
    EXPECT_EQ(VirtualKeys::FromCharacter('.'), 190);
    EXPECT_FALSE(VirtualKeys::FromCharacter('!').has_value()) << "typed with Shift: not one key";
    // A recorded key must read back as the key pressed.
    for (int key = 0; key < 256; ++key) {
        const auto name = VirtualKeys::NameOf(key);
        // Codes without a name are passed over; only those that have one must come back unchanged.
        if (!name) continue;
        // Checked from code to name and back. The other way round would not hold for each name, as
        // Enter gives 13 and 13 is named Return.
        EXPECT_EQ(VirtualKeys::FromName(*name), key) << *name;
    }
    EXPECT_EQ(VirtualKeys::NameOf(13), "Return");
    EXPECT_FALSE(VirtualKeys::NameOf(0).has_value());
}

} // namespace
