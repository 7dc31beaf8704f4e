// Runs the game binary for what it does before it opens a window: the options, the exit codes
// and the one line that says why it cannot start. No display needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gfx/TestFiles.h"
#include "support/ShellCommand.h"

namespace {

// The result of one run of the binary. An exit status is never negative, so -1 cannot be mistaken
// for one.
struct Outcome {
    int code = -1;
    std::string out, err;
};

class LaunchTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory scratch_;
    // The environment variable has to be set before a fixture is constructed, because this member
    // is initialised from it.
    std::string binary_ = std::string(std::getenv("KORVATH_BINARY_DIR")) + "/src/app/korvath";

    // Runs the game from / (never from its own directory), without a display.
    Outcome Start(const std::string& arguments, const std::string& environment = "")
    {
        const std::string out = (scratch_.Path() / "out.txt").string(), err = (scratch_.Path() / "err.txt").string();
        // The extra environment text lands inside the same env command, after DISPLAY and the data
        // directory are cleared, so it can hold assignments as well as further -u options. Both of
        // the game's streams go to files, which leaves the exit status printed by echo as the only
        // captured output.
        const std::string command = "cd / && env -u DISPLAY -u KORVATH_DATA " + environment + " '" + binary_ + "' " +
                                    arguments + " >'" + out + "' 2>'" + err + "'; echo $?";
        Outcome run;
        // The captured text ends in a newline, which atoi ignores: "2\n" gives 2.
        run.code = std::atoi(windowtest::CaptureOutput(command).c_str());
        // Every run in a test writes to the same two files, so their text is copied into the
        // Outcome before another run replaces it.
        run.out = Read(out);
        run.err = Read(err);
        return run;
    }
    static std::string Read(const std::string& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts line ends, so a message without a final newline does not count as a line.
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(LaunchTest, HelpAndVersionGoToStdoutAndExitZero)
{
    // This directory is never created by the test, so finding it afterwards would mean that the
    // game had made it.
    const std::string xdg = (scratch_.Path() / "xdg").string();
    const Outcome help = Start("--help", "XDG_DATA_HOME='" + xdg + "'");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--windowed", "--fullscreen", "--data DIR", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " in\n" << help.out;
    EXPECT_NE(help.out.find(xdg + "/korvath/saves"), std::string::npos) << help.out;
    EXPECT_FALSE(std::filesystem::exists(xdg)) << "asking for help makes no directory";

    // With XDG_DATA_HOME removed, the saves path has to fall back to .local/share under HOME.
    const Outcome home = Start("--help", "-u XDG_DATA_HOME HOME=/home/player");
    EXPECT_NE(home.out.find("/home/player/.local/share/korvath/saves"), std::string::npos) << home.out;

    const Outcome version = Start("--version");
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(version.out.rfind("korvath ", 0), 0u) << version.out;
    EXPECT_EQ(Lines(version.out), 1);
}

TEST_F(LaunchTest, UsageErrorsExitTwoAndAMissingWorldExitsOneWithOneLine)
{
    // An unknown option, an option without its value and a stray argument: all three have to end
    // in the usage text on stderr and leave stdout empty.
    for (const char* wrong : {"--bogus", "--data", "stray"}) {
        const Outcome run = Start(wrong);
        EXPECT_EQ(run.code, 2) << wrong;
        EXPECT_EQ(run.out, "") << wrong;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << wrong << ": " << run.err;
    }

    const std::string nowhere = (scratch_.Path() / "nowhere").string();
    // The same absent directory is named once by option and once by environment variable, and both
    // must give the same single line.
    for (const std::string& how : {"--data '" + nowhere + "'", "KORVATH_DATA='" + nowhere + "'"}) {
        // Text that starts with "--" is passed as arguments; the other entry goes in front of the
        // command as an environment assignment.
        const bool byOption = how.rfind("--", 0) == 0;
        const Outcome run = byOption ? Start(how) : Start("", how);
        EXPECT_EQ(run.code, 1) << how;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(nowhere), std::string::npos) << run.err;
    }

    std::filesystem::create_directories(scratch_.Path() / "half");
    // Here the directory exists and its list names GUI.X, but that file is not there. The start
    // therefore fails on the contents, and the message has to name the file.
    std::ofstream(scratch_.Path() / "half" / ".worldbuild-files") << "GUI.X\n";
    const Outcome half = Start("--data '" + (scratch_.Path() / "half").string() + "'");
    EXPECT_EQ(half.code, 1);
    EXPECT_NE(half.err.find("\"GUI.X\" is missing"), std::string::npos) << half.err;
}

// Without a display the game would play on where nobody sees it; it says so and exits 1, as
// for a missing world. The time limit ends a game that runs on regardless.
TEST_F(LaunchTest, NoUsableDisplayExitsOneWithOneLine)
{
    // A world of no files: the window is the first thing the game needs.
    const std::string world = (scratch_.Path() / "world").string();
    std::filesystem::create_directories(world);
    std::ofstream(world + "/.worldbuild-files") << "";
    // No session bus of the machine's either: without one, libdbus would try to start one on the
    // named X display, and leaks what it made when that fails.
    const std::string home = "XDG_CONFIG_HOME='" + (scratch_.Path() / "config").string() + "' XDG_DATA_HOME='" +
                             (scratch_.Path() / "share").string() +
                             "' DBUS_SESSION_BUS_ADDRESS=unix:path=" + (scratch_.Path() / "no-bus").string() + " ";
    struct Case {
        const char* display;
        const char* said;
    };
    const Case cases[] = {
        {"", "no usable display (DISPLAY is not set)"},
        {"DISPLAY=:65000", "no usable display (the X display \":65000\" cannot be opened)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const Outcome run = Start("--data '" + world + "'", home + c.display + " timeout 20");
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

} // namespace
