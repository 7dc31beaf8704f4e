// Runs the real game binary under X (Xvfb in CI), drives it with xdotool and checks the
// screen by pixel.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "gfx/TestFiles.h"
#include "support/GameWindowTest.h"

namespace {

using namespace std::chrono_literals;
using windowtest::PixelBox;
using windowtest::Screenshot;

constexpr std::uint32_t kCursorColour = 0xFFFF00FFu;
constexpr int kCursorSize = 24;

bool IsBlue(std::uint32_t argb)
{
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return b > 200 && r < 40 && g < 40;
}

class WindowTest : public windowtest::GameWindowTest {
protected:
    void QuitAndExpectSuccess()
    {
        const std::optional<int> code = QuitWithEscape();
        ASSERT_TRUE(code.has_value()) << "Escape did not end the game";
        EXPECT_EQ(*code, 0);
    }

    // The opening fade from black takes two seconds once the game runs; a busy machine may
    // take longer to get there. Returns the first screenshot that shows the clear colour.
    std::optional<Screenshot> WaitForClearColour()
    {
        return window_->WaitFor([](const Screenshot& shot) { return IsBlue(shot.At(1000, 740)); }, 60s);
    }
};

TEST_F(WindowTest, CursorImageFollowsTheMouseAndEscapeQuits)
{
    testfiles::WriteBytes(
        "KV_Cursor_Neutral.dds",
        testfiles::MakeDds(kCursorSize, kCursorSize, testfiles::DdsKind::A8R8G8B8, testfiles::Solid(kCursorColour)));
    testfiles::WriteBytes("FadeToRed.LOC", testfiles::MakeTga32(64, 64, testfiles::Solid(0x80FF0000)));
    ASSERT_TRUE(Launch());

    // The cursor shows when the opening fade has ended.
    ASSERT_TRUE(WaitForClearColour().has_value()) << "the fade never ended";
    std::this_thread::sleep_for(200ms);
    PixelBox cursor;
    const std::optional<Screenshot> shot = window_->MoveMouseTo(300, 200, [&](const Screenshot& screen) {
        cursor = screen.BoxOf(kCursorColour);
        return cursor.left == 300 && cursor.top == 200;
    });
    ASSERT_FALSE(cursor.Empty()) << "no cursor on screen";
    ASSERT_TRUE(shot.has_value()) << "the cursor stayed at " << cursor.left << "," << cursor.top;
    EXPECT_EQ(cursor.Width(), kCursorSize);
    EXPECT_EQ(cursor.Height(), kCursorSize);
    EXPECT_TRUE(IsBlue(shot->At(600, 500))) << std::hex << shot->At(600, 500);

    QuitAndExpectSuccess();
    const std::string errors = Errors();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "KV_Cursor_Neutral.dds"), 0) << errors;
    EXPECT_GE(testfiles::CountLinesContaining(errors, "KV_Arrow_Hot.dds"), 1) << errors;
}

TEST_F(WindowTest, OnAnEmptyWorldShowsTheClearColourAndNamesMissingFiles)
{
    ASSERT_TRUE(Launch());
    const std::optional<Screenshot> shot = WaitForClearColour();
    ASSERT_TRUE(shot.has_value());
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{512, 384}, std::pair{1018, 762}})
        EXPECT_TRUE(IsBlue(shot->At(x, y))) << x << "," << y << ": " << std::hex << shot->At(x, y);
    QuitAndExpectSuccess();
    const std::string errors = Errors();
    EXPECT_GE(testfiles::CountLinesContaining(errors, "KV_Cursor_Neutral.dds"), 1) << errors;
    EXPECT_GE(testfiles::CountLinesContaining(errors, "Object_Knife.dds"), 1) << errors;
    // The font is the world's too: a world without it says so once, and the game still runs.
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "fonts/LiberationSans-Regular.ttf"), 1) << errors;
}

} // namespace
