// Saves and loads through the real game's panel, buttons and menu screens under X, and checks
// the save file with xdump.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/GameFixture.h"
#include "room/RoomFiles.h"
#include "support/GameWindowTest.h"
#include "support/ShellCommand.h"

namespace {

using namespace std::chrono_literals;
using gametest::PanelData;
using roomfiles::PlayRooms;
using windowtest::Screenshot;

constexpr std::uint32_t kCursorColour = 0xFFFF00FFu;
// Inside slot 1's screen, between its two lines: where the save's picture shows.
constexpr int kPictureX = 300, kPictureY = 270;
// The middle of the pause menu's last entry, Quit game (eight entries, no note).
constexpr int kQuitGameX = 512, kQuitGameY = 562;

class SaveWindowTest : public windowtest::GameWindowTest {
protected:
    // Waits until the pixel shows the colour.
    bool WaitForColour(int x, int y, std::uint32_t colour)
    {
        return window_->WaitFor([&](const Screenshot& screen) { return screen.At(x, y) == colour; }, 8s).has_value();
    }
    // Clicks until `done` holds: on a loaded machine the game may miss a click. A second click
    // lands on a screen that has not changed yet, so it asks for the same thing again.
    bool ClickUntil(const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            window_->Click();
            for (int i = 0; i < 30; ++i, std::this_thread::sleep_for(100ms))
                if (done()) return true;
        }
        return false;
    }
    bool ClickUntilColour(int x, int y, std::uint32_t colour)
    {
        return ClickUntil([&] {
            const std::optional<Screenshot> shot = window_->Shoot("click.png");
            return shot && shot->At(x, y) == colour;
        });
    }
    bool MoveUntil(int x, int y, int checkX, int checkY, std::uint32_t colour)
    {
        return window_
            ->MoveMouseTo(
                x, y, [&](const Screenshot& screen) { return screen.At(checkX, checkY) == colour; })
            .has_value();
    }
    // Raises the panel and clicks one of its buttons (0 Save, 1 Load); the screen is there when
    // slot 1 shows the colour given (an empty slot shows the screen's own picture).
    void ClickPanelButton(int button, std::uint32_t slotOneColour)
    {
        const int y = 560 + 60 * button;
        const auto lit = [&](const Screenshot& screen) {
            return screen.At(800, y + 10) == PanelData::ButtonColour(button, true);
        };
        ASSERT_TRUE(window_->MoveMouseVia(780, 766, 780, y, lit).has_value()) << "the panel is up, the button lit";
        ASSERT_TRUE(ClickUntilColour(210, 205, slotOneColour)) << "the screen shows its slots";
    }
};

TEST_F(SaveWindowTest, SaveIntoSlotOneThenLoadItBack)
{
    testfiles::WriteBytes("KV_Cursor_Neutral.dds",
                          testfiles::MakeDds(16, 16, testfiles::DdsKind::A8R8G8B8, testfiles::Solid(kCursorColour)));
    PanelData::Write();
    PlayRooms::Write();
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(WaitForColour(600, 600, PlayRooms::kMenuColour)) << "the menu faded in";

    ASSERT_TRUE(MoveUntil(200, 200, 200, 200, kCursorColour));
    ASSERT_TRUE(ClickUntilColour(600, 300, PlayRooms::kLabColour)) << "the game started in the lab: " << Errors();

    ClickPanelButton(0, PlayRooms::kMenuColour);
    ASSERT_TRUE(MoveUntil(300, 250, 300, 250, kCursorColour));
    const std::string slot = (SavesDirectory() / "SAVEGAME01.X").string();
    ASSERT_TRUE(ClickUntil([&] { return std::filesystem::exists(slot); })) << Errors();
    EXPECT_FALSE(std::filesystem::exists("SAVEGAME01.X")) << "the game never writes into its data";
    const std::string xdump = std::string(std::getenv("KORVATH_BINARY_DIR")) + "/tools/xdump/xdump '" + slot + "'";
    EXPECT_EQ(windowtest::RunCommand(xdump), 0);
    EXPECT_NE(windowtest::CaptureOutput(xdump).find("Lab.x"), std::string::npos);
    ASSERT_TRUE(WaitForColour(600, 300, PlayRooms::kLabColour)) << "back in the lab";

    ClickPanelButton(1, PanelData::kSlotColour);
    const std::optional<Screenshot> load = window_->Shoot("load.png");
    ASSERT_TRUE(load.has_value());
    EXPECT_EQ(load->At(585, 205), PlayRooms::kMenuColour) << "and not the empty ones";
    EXPECT_EQ(load->At(kPictureX, kPictureY), PlayRooms::kLabColour) << "the slot shows the lab it was saved in";
    EXPECT_TRUE(std::filesystem::exists(SavesDirectory() / "SAVEGAME01.png"));
    ASSERT_TRUE(MoveUntil(300, 250, 300, 250, kCursorColour));
    EXPECT_TRUE(ClickUntilColour(600, 300, PlayRooms::kLabColour)) << "the saved game is back";

    // In a game Escape opens the pause menu over the dimmed frame; its Quit game ends the
    // program at once, the autosave holding the game.
    window_->PressKey("Escape");
    ASSERT_TRUE(
        window_->WaitFor([](const Screenshot& screen) { return screen.At(600, 300) != PlayRooms::kLabColour; }, 8s))
        << "the frame dimmed under the menu";
    ASSERT_TRUE(MoveUntil(kQuitGameX, kQuitGameY, kQuitGameX, kQuitGameY, kCursorColour));
    window_->Click();
    EXPECT_EQ(game_.WaitForExit(10s), 0);
    EXPECT_TRUE(std::filesystem::exists(SavesDirectory() / "AUTOSAVE.X"));
}

} // namespace
