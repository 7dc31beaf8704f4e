/*
 * Runs the whole game frame by frame, from its start into the menu room. Each test writes the game
 * data first, because StartGame is what loads it, then moves time on with Frame and reads the
 * outcome from the back buffer, the recorded draws and the room. One test plays a click in the
 * menu room through to its effects; the other starts without a room file.
 */
#include <gtest/gtest.h>

#include "RoomFiles.h"
#include "app/GameFixture.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "room/Room.h"
#include "room/RoomRecords.h"

namespace {

using roomfiles::MenuRoom;

class RoomGameTest : public gametest::GameTest {
protected:
    // Pixels of the back buffer that differ from the camera's background, outside `skip`.
    template <typename Skip>
    int Mismatches(std::uint32_t camera, Skip skip)
    {
        // Read once and indexed with 1024 pixels to a row, so (3, 2) is element 2051.
        const std::vector<std::uint32_t> pixels = device_.ReadBackBuffer();
        int wrong = 0;
        for (std::uint32_t y = 0; y < 768; ++y) {
            // Alpha is forced to 0xFF because Background returns opaque colours; only red, green
            // and blue decide a mismatch.
            for (std::uint32_t x = 0; x < 1024; ++x)
                if (!skip(x, y) && (pixels[y * 1024 + x] | 0xFF000000u) != MenuRoom::Background(camera, x, y)) ++wrong;
        }
        return wrong;
    }
};

TEST_F(RoomGameTest, StartsInTheMenuRoomAfterTheFadeAndAClickInTheRegionPlaysItsList)
{
    gametest::WriteGameData();
    MenuRoom::Write();
    StartGame();
    ASSERT_NE(game_->GetRoom(), nullptr);
    EXPECT_EQ(game_->GetRoom()->Header()->file, "GUI.X");
    EXPECT_EQ(game_->GetRoom()->CurrentCameraRecord()->cameraId, 1u);

    Frame(1000);
    EXPECT_FALSE(game_->GetCursor()->IsShown()) << "the fade from black still runs";
    // 1000 and 12 * 100 make 2200 of game time, just past the two-second fade.
    for (int i = 0; i < 12; ++i)
        Frame(100);
    ASSERT_TRUE(game_->GetCursor()->IsShown());
    Frame();
    EXPECT_EQ(Mismatches(1, MenuRoom::UnderOverlay), 0);
    ASSERT_EQ(device_.Draws().sprites.size(), 1u) << "the overlay";
    EXPECT_EQ(device_.Draws().sprites[0].ScreenTopLeft().x, static_cast<float>(MenuRoom::kOverlayLeft));
    EXPECT_EQ(device_.Draws().sprites[0].ScreenTopLeft().y, static_cast<float>(MenuRoom::kOverlayTop));

    platform_.MoveMouse(MenuRoom::kRegionLeft + 100, MenuRoom::kRegionTop + 100);
    Frame();
    // Press and release get a frame each, so the game runs once with the button down and once with
    // it up.
    platform_.SetButton(0, true);
    Frame();
    platform_.SetButton(0, false);
    Frame();
    EXPECT_EQ(game_->GetTextDisplay()->GetText(), MenuRoom::kLine);
    EXPECT_EQ(game_->GetRoom()->CurrentCameraRecord()->cameraId, 2u);
    // Rows from 650 down are left out for the line of text. The overlay's rows, 500 to 563, are
    // compared, so an overlay left over from camera 1 would count as wrong.
    EXPECT_EQ(Mismatches(2, [](std::uint32_t, std::uint32_t y) { return y >= 650; }), 0);
}

TEST_F(RoomGameTest, AMissingMenuRoomLeavesTheGameRunning)
{
    gametest::WriteGameData();
    testing::internal::CaptureStderr();
    StartGame();
    // Thirty frames also show that the missing file is reported once and not again on each frame.
    for (int i = 0; i < 30; ++i)
        Frame(100);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "GUI.X"), 1) << errors;
    EXPECT_TRUE(game_->GetCursor()->IsShown());
    EXPECT_EQ(game_->GetRoom()->Header(), nullptr);
}

} // namespace
