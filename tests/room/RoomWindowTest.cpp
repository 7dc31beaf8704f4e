// Runs the real game binary under X (Xvfb in CI) in a directory holding a small menu room,
// clicks into the room's region with xdotool and checks the screen by pixel.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "RoomFiles.h"
#include "gfx/TestFiles.h"
#include "input/TextDisplay.h"
#include "platform/Image.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using roomfiles::MenuRoom;

constexpr std::uint32_t kCursorColour = 0xFFFF00FFu;
constexpr int kCursorSize = 16;

std::string Capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe)) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

void Shell(const std::string& command)
{
    [[maybe_unused]] const int ignored = std::system((command + " >/dev/null 2>&1").c_str());
}

struct Screen {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t At(int x, int y) const { return argb.at(static_cast<std::size_t>(y) * width + x) | 0xFF000000u; }
};

class RoomWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        }
        const char* binaryDir = std::getenv("KORVATH_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        binary_ = std::string(binaryDir) + "/src/app/korvath";
        ASSERT_EQ(access(binary_.c_str(), X_OK), 0) << binary_;
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Launch()
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string arg0 = binary_, arg1 = "--windowed";
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        ASSERT_EQ(posix_spawn(&pid_, binary_.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (window_.empty() && std::chrono::steady_clock::now() < end) {
            std::istringstream ids(Capture("xdotool search --onlyvisible --name '^Korvath By Merrow$' 2>/dev/null"));
            ids >> window_;
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_FALSE(window_.empty()) << "no game window; stderr:\n" << Errors();
        std::istringstream geometry(Capture("xdotool getwindowgeometry --shell " + window_));
        for (std::string line; std::getline(geometry, line);) {
            if (line.rfind("X=", 0) == 0) {
                left_ = std::atoi(line.c_str() + 2);
            } else if (line.rfind("Y=", 0) == 0) {
                top_ = std::atoi(line.c_str() + 2);
            }
        }
    }

    std::optional<Screen> Shoot(const std::string& name)
    {
        const std::string file = (directory_.Path() / name).string();
        Shell("import -window root " + file);
        // Kept for a look by eye when asked for.
        if (const char* keep = std::getenv("KORVATH_SCREENSHOT_DIR")) {
            Shell("cp " + file + " " + std::string(keep) + "/");
        }
        platform::DecodedImage image;
        if (platform::Failed(platform::DecodeImageFile(file, &image))) {
            return std::nullopt;
        }
        return Screen{image.info.width, image.info.height, platform::ToArgb(image)};
    }

    // The game pixel (x, y) of a screenshot.
    std::uint32_t Pixel(const Screen& screen, std::uint32_t x, std::uint32_t y) const
    {
        return screen.At(left_ + static_cast<int>(x), top_ + static_cast<int>(y));
    }

    // Game pixels that differ from the camera's background, outside what `skip` leaves out.
    int Mismatches(const Screen& screen, std::uint32_t camera, const std::function<bool(std::uint32_t, std::uint32_t)>& skip)
    {
        int wrong = 0;
        for (std::uint32_t y = 0; y < 768; ++y) {
            for (std::uint32_t x = 0; x < 1024; ++x) {
                if (!skip(x, y) && Pixel(screen, x, y) != MenuRoom::Background(camera, x, y)) {
                    ++wrong;
                }
            }
        }
        return wrong;
    }

    bool UnderCursor(const Screen& screen, std::uint32_t x, std::uint32_t y) const
    {
        return Pixel(screen, x, y) == kCursorColour;
    }

    // Pins the cursor at the top-left corner, then moves it by (x, y) in small steps, until a
    // screenshot finds it there.
    bool MoveCursorTo(int x, int y)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            Shell("xdotool windowfocus --sync " + window_);
            for (int i = 0; i < 6; ++i) {
                Shell("xdotool mousemove_relative -- -300 -300");
            }
            for (int i = 0; i < 10; ++i) {
                Shell("xdotool mousemove_relative -- " + std::to_string(x / 10) + " " + std::to_string(y / 10));
                std::this_thread::sleep_for(30ms);
            }
            std::this_thread::sleep_for(700ms);
            const std::optional<Screen> screen = Shoot("move.png");
            if (screen && Pixel(*screen, x, y) == kCursorColour &&
                Pixel(*screen, x + kCursorSize, y + kCursorSize) != kCursorColour) {
                return true;
            }
        }
        return false;
    }

    std::string Errors() const
    {
        std::ifstream in(errorsFile_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testfiles::ScratchDirectory directory_;
    std::string errorsFile_ = (directory_.Path() / "stderr.txt").string();
    std::string binary_;
    pid_t pid_ = -1;
    std::string window_;
    int left_ = 0, top_ = 0;
};

TEST_F(RoomWindowTest, MenuRoomShowsAfterTheFadeAndAClickShowsTheLineAndTheSecondCamera)
{
    testfiles::WriteBytes("KV_Cursor_Neutral.dds", testfiles::MakeDds(kCursorSize, kCursorSize, testfiles::DdsKind::A8R8G8B8,
                                                                       testfiles::Solid(kCursorColour)));
    MenuRoom::Write();
    Launch();
    std::this_thread::sleep_for(4s);  // the opening fade from black lasts two seconds

    const std::optional<Screen> first = Shoot("camera1.png");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(Mismatches(*first, 1,
                         [&](std::uint32_t x, std::uint32_t y) {
                             return MenuRoom::UnderOverlay(x, y) || UnderCursor(*first, x, y);
                         }),
              0);
    EXPECT_EQ(Pixel(*first, MenuRoom::kOverlayLeft + 10, MenuRoom::kOverlayTop + 10), MenuRoom::kOverlayColour);

    const int x = static_cast<int>(MenuRoom::kRegionLeft) + 150, y = static_cast<int>(MenuRoom::kRegionTop) + 100;
    ASSERT_TRUE(MoveCursorTo(x, y)) << "the cursor did not reach the region";
    Shell("xdotool click 1");
    std::this_thread::sleep_for(1500ms);

    const std::optional<Screen> second = Shoot("camera2.png");
    ASSERT_TRUE(second.has_value());
    const platform::Rect line = TextDisplay::kRect;
    const auto inLine = [&](std::uint32_t px, std::uint32_t py) {
        return static_cast<std::int32_t>(px) >= line.left && static_cast<std::int32_t>(px) < line.right &&
               static_cast<std::int32_t>(py) >= line.top && static_cast<std::int32_t>(py) < line.bottom;
    };
    EXPECT_EQ(Mismatches(*second, 2, [&](std::uint32_t px, std::uint32_t py) {
                  return inLine(px, py) || UnderCursor(*second, px, py);
              }),
              0);
    int yellow = 0;
    for (std::int32_t py = line.top; py < line.bottom; ++py) {
        for (std::int32_t px = line.left; px < line.right; ++px) {
            yellow += Pixel(*second, static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py)) == 0xFFFFFF00u;
        }
    }
    EXPECT_GT(yellow, 50) << "the line of text in yellow";

    Shell("xdotool windowfocus --sync " + window_);
    Shell("xdotool key Escape");
    EXPECT_EQ(Errors().find("GUI.X"), std::string::npos) << Errors();
}

}  // namespace
