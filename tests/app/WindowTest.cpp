// Runs the real game binary under X (Xvfb in CI), drives it with xdotool and checks the
// screen by pixel.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "gfx/TestFiles.h"
#include "platform/Image.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kCursorColour = 0xFFFF00FFu;
constexpr std::uint32_t kCursorSize = 24;

std::string Capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

int Shell(const std::string& command)
{
    return std::system(command.c_str());
}

// The game process, started in the working directory with its stderr in a file.
class GameProcess {
public:
    bool Start(const std::string& binary, const std::string& stderrFile)
    {
        // Under the sanitizers: the window system's libraries (D-Bus, the GL driver) keep
        // allocations until exit, which the leak check would report as the game's. Our own
        // code is leak-checked by the headless tests; memory errors are still caught here.
        std::string asanOptions = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asanOptions + (asanOptions.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string arg0 = binary;
        std::string arg1 = "--windowed";
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0;
    }
    // The exit code, or nothing if the process is still running after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }
    ~GameProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

struct WindowPlace {
    std::string id;
    int x = 0, y = 0;
};

std::optional<WindowPlace> FindWindow(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        std::istringstream ids(Capture("xdotool search --onlyvisible --name '^Korvath By Merrow$' 2>/dev/null"));
        WindowPlace place;
        if (ids >> place.id) {
            std::istringstream geometry(Capture("xdotool getwindowgeometry --shell " + place.id));
            std::string line;
            while (std::getline(geometry, line)) {
                if (line.rfind("X=", 0) == 0) place.x = std::atoi(line.c_str() + 2);
                if (line.rfind("Y=", 0) == 0) place.y = std::atoi(line.c_str() + 2);
            }
            return place;
        }
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

struct Screenshot {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t At(int x, int y) const { return argb.at(static_cast<std::size_t>(y) * width + x) | 0xFF000000u; }
};

std::optional<Screenshot> TakeScreenshot(const std::string& file)
{
    if (Shell("import -window root " + file + " 2>/dev/null") != 0) return std::nullopt;
    platform::DecodedImage image;
    if (platform::Failed(platform::DecodeImageFile(file, &image))) return std::nullopt;
    return Screenshot{image.info.width, image.info.height, platform::ToArgb(image)};
}

// The box of pixels of one colour, in screen coordinates.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

Box FindColour(const Screenshot& shot, std::uint32_t colour)
{
    Box box;
    for (std::uint32_t y = 0; y < shot.height; ++y) {
        for (std::uint32_t x = 0; x < shot.width; ++x) {
            if (shot.At(static_cast<int>(x), static_cast<int>(y)) != colour) continue;
            box.left = std::min(box.left, static_cast<int>(x));
            box.top = std::min(box.top, static_cast<int>(y));
            box.right = std::max(box.right, static_cast<int>(x) + 1);
            box.bottom = std::max(box.bottom, static_cast<int>(y) + 1);
        }
    }
    return box;
}

bool IsBlue(std::uint32_t argb)
{
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return b > 200 && r < 40 && g < 40;
}

void MoveMouseBy(int dx, int dy, int steps)
{
    for (int i = 0; i < steps; ++i) {
        Shell("xdotool mousemove_relative -- " + std::to_string(dx) + " " +
              std::to_string(dy) + " >/dev/null 2>&1");
        std::this_thread::sleep_for(30ms);
    }
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    GameProcess game_;
    std::string errorsFile_ = (directory_.Path() / "stderr.txt").string();

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        const char* binaryDir = std::getenv("KORVATH_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        binary_ = std::string(binaryDir) + "/src/app/korvath";
        ASSERT_EQ(access(binary_.c_str(), X_OK), 0) << binary_;
    }
    WindowPlace Launch()
    {
        EXPECT_TRUE(game_.Start(binary_, errorsFile_));
        std::optional<WindowPlace> window = FindWindow(30s);
        if (!window) {
            ADD_FAILURE() << "no game window; stderr:\n" << ReadFile(errorsFile_);
            return {};
        }
        Focus(*window);
        return *window;
    }
    static void Focus(const WindowPlace& window)
    {
        Shell("xdotool windowfocus --sync " + window.id + " >/dev/null 2>&1");
    }
    // A slow machine may not have given the window the keyboard yet; pressing again is
    // harmless, as the first Escape that arrives ends the game.
    void QuitWithEscape(const WindowPlace& window)
    {
        std::optional<int> code;
        for (int attempt = 0; attempt < 10 && !code; ++attempt) {
            Focus(window);
            Shell("xdotool key Escape >/dev/null 2>&1");
            code = game_.WaitForExit(3s);
        }
        ASSERT_TRUE(code.has_value()) << "Escape did not end the game";
        EXPECT_EQ(*code, 0);
    }
    // Pins the cursor at the top-left corner, then moves it by (dx, dy) in small steps; each
    // attempt starts from the corner again, so a lost first attempt does not shift the next.
    std::optional<Screenshot> MoveCursorTo(const WindowPlace& window, int x, int y, Box* cursor)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            Focus(window);
            MoveMouseBy(-300, -300, 6);
            MoveMouseBy(x / 10, y / 10, 10);
            std::this_thread::sleep_for(700ms);
            std::optional<Screenshot> shot = TakeScreenshot((directory_.Path() / "screen.png").string());
            if (!shot) return std::nullopt;
            *cursor = FindColour(*shot, kCursorColour);
            if (!cursor->Empty() && cursor->left - window.x == x && cursor->top - window.y == y) return shot;
            if (attempt == 4) return shot;
        }
        return std::nullopt;
    }

    // The opening fade from black takes two seconds once the game runs; a busy machine may
    // take longer to get there. Returns the first screenshot that shows the clear colour.
    std::optional<Screenshot> WaitForClearColour(const WindowPlace& window)
    {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            std::optional<Screenshot> shot = TakeScreenshot((directory_.Path() / "wait.png").string());
            if (shot && IsBlue(shot->At(window.x + 1000, window.y + 740))) return shot;
            std::this_thread::sleep_for(250ms);
        }
        return std::nullopt;
    }

    std::string binary_;
};

TEST_F(WindowTest, CursorImageFollowsTheMouseAndEscapeQuits)
{
    testfiles::WriteBytes("KV_Cursor_Neutral.dds",
                          testfiles::MakeDds(kCursorSize, kCursorSize, testfiles::DdsKind::A8R8G8B8,
                                             testfiles::Solid(kCursorColour)));
    testfiles::WriteBytes("FadeToRed.LOC", testfiles::MakeTga32(64, 64, testfiles::Solid(0x80FF0000)));
    const WindowPlace window = Launch();
    ASSERT_FALSE(window.id.empty());

    // The cursor shows when the opening fade has ended.
    ASSERT_TRUE(WaitForClearColour(window).has_value()) << "the fade never ended";
    std::this_thread::sleep_for(200ms);
    Box cursor;
    const std::optional<Screenshot> shot = MoveCursorTo(window, 300, 200, &cursor);
    ASSERT_TRUE(shot.has_value());
    ASSERT_FALSE(cursor.Empty()) << "no cursor on screen";
    EXPECT_EQ(cursor.left - window.x, 300);
    EXPECT_EQ(cursor.top - window.y, 200);
    EXPECT_EQ(cursor.right - cursor.left, static_cast<int>(kCursorSize));
    EXPECT_EQ(cursor.bottom - cursor.top, static_cast<int>(kCursorSize));
    EXPECT_TRUE(IsBlue(shot->At(window.x + 600, window.y + 500))) << std::hex << shot->At(window.x + 600, window.y + 500);

    QuitWithEscape(window);
    const std::string errors = ReadFile(errorsFile_);
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "KV_Cursor_Neutral.dds"), 0) << errors;
    EXPECT_GE(testfiles::CountLinesContaining(errors, "KV_Arrow_Hot.dds"), 1) << errors;
}

TEST_F(WindowTest, InAnEmptyDirectoryShowsTheClearColourAndNamesMissingFiles)
{
    const WindowPlace window = Launch();
    ASSERT_FALSE(window.id.empty());
    const std::optional<Screenshot> shot = WaitForClearColour(window);
    ASSERT_TRUE(shot.has_value());
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{512, 384}, std::pair{1018, 762}}) {
        EXPECT_TRUE(IsBlue(shot->At(window.x + x, window.y + y)))
            << x << "," << y << ": " << std::hex << shot->At(window.x + x, window.y + y);
    }
    QuitWithEscape(window);
    const std::string errors = ReadFile(errorsFile_);
    EXPECT_GE(testfiles::CountLinesContaining(errors, "KV_Cursor_Neutral.dds"), 1) << errors;
    EXPECT_GE(testfiles::CountLinesContaining(errors, "Object_Knife.dds"), 1) << errors;
}

}  // namespace
