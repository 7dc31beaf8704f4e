// Runs the real game binary under X (Xvfb in CI) in a directory holding a small menu room,
// clicks into the room's region with xdotool and checks the screen by pixel.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "RoomFiles.h"
#include "gfx/TestFiles.h"
#include "input/TextDisplay.h"
#include "support/GameWindowTest.h"

namespace {

using namespace std::chrono_literals;
using roomfiles::MenuRoom;
using windowtest::Screenshot;

// UnderCursor finds the cursor by this colour, so it must not occur in the backgrounds: a wrong
// pixel of this colour would be skipped.
constexpr std::uint32_t kCursorColour = 0xFFFF00FFu;
constexpr int kCursorSize = 16;

// Game pixels that differ from the camera's background, outside what `skip` leaves out.
int Mismatches(const Screenshot& screen, std::uint32_t camera, const std::function<bool(int, int)>& skip)
{
    // Pixels are compared whole, alpha included, so the screenshot has to give opaque colours as
    // Background does.
    int wrong = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x)
            if (!skip(x, y) && screen.At(x, y) != MenuRoom::Background(camera, x, y)) ++wrong;
    }
    return wrong;
}

// Goes by colour and not by position, so it works wherever the pointer happens to be.
bool UnderCursor(const Screenshot& screen, int x, int y)
{
    return screen.At(x, y) == kCursorColour;
}

using RoomWindowTest = windowtest::GameWindowTest;

TEST_F(RoomWindowTest, MenuRoomShowsAfterTheFadeAndAClickShowsTheLineAndTheSecondCamera)
{
    // All files have to be in place before Launch, since the game reads them from the working
    // directory.
    testfiles::WriteBytes(
        "KV_Cursor_Neutral.dds",
        testfiles::MakeDds(kCursorSize, kCursorSize, testfiles::DdsKind::A8R8G8B8, testfiles::Solid(kCursorColour)));
    MenuRoom::Write();
    WriteFont();
    ASSERT_TRUE(Launch());
    std::this_thread::sleep_for(4s); // the opening fade from black lasts two seconds

    const std::optional<Screenshot> first = window_->Shoot("camera1.png");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(
        Mismatches(*first, 1, [&](int x, int y) { return MenuRoom::UnderOverlay(x, y) || UnderCursor(*first, x, y); }),
        0);
    // Mismatches skips the overlay's area, so this pixel is what shows that the overlay is drawn.
    EXPECT_EQ(first->At(MenuRoom::kOverlayLeft + 10, MenuRoom::kOverlayTop + 10), MenuRoom::kOverlayColour);

    // (250, 200), the middle of the region.
    const int x = static_cast<int>(MenuRoom::kRegionLeft) + 150, y = static_cast<int>(MenuRoom::kRegionTop) + 100;
    const std::optional<Screenshot> moved = window_->MoveMouseTo(x, y, [&](const Screenshot& screen) {
        // With its corner on the target the cursor covers (250, 200) to (265, 215), so (266, 216)
        // must already show something else.
        return screen.At(x, y) == kCursorColour && screen.At(x + kCursorSize, y + kCursorSize) != kCursorColour;
    });
    ASSERT_TRUE(moved.has_value()) << "the cursor did not reach the region";
    window_->Click();
    std::this_thread::sleep_for(1500ms);

    const std::optional<Screenshot> second = window_->Shoot("camera2.png");
    ASSERT_TRUE(second.has_value());
    const platform::Rect line = TextDisplay::kRect;
    const auto inLine = [&](int px, int py) {
        // Right and bottom are exclusive, as in the counting loops below.
        return px >= line.left && px < line.right && py >= line.top && py < line.bottom;
    };
    EXPECT_EQ(Mismatches(*second, 2, [&](int px, int py) { return inLine(px, py) || UnderCursor(*second, px, py); }),
              0);
    // Counts pure yellow only, so blended edges of letters drop out; hence a lower limit and not
    // an exact number.
    int yellow = 0;
    for (std::int32_t py = line.top; py < line.bottom; ++py)
        for (std::int32_t px = line.left; px < line.right; ++px)
            yellow += second->At(px, py) == 0xFFFFFF00u;
    EXPECT_GT(yellow, 50) << "the line of text in yellow";

    // The window needs the focus first for the key to reach it.
    window_->Focus();
    window_->PressKey("Escape");
    EXPECT_EQ(Errors().find("GUI.X"), std::string::npos) << Errors();
}

} // namespace
