#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "gfx/TestFiles.h"
#include "input/Cursor.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace gametest {

// Every cursor image the game registers, with the kind whose image it is.
inline const std::vector<std::pair<std::string, std::int32_t>>& CursorFiles()
{
    static const std::vector<std::pair<std::string, std::int32_t>> files = {
        {"KV_Cursor_Neutral.dds", 0},
        {"KV_Arrow_TopRight.dds", 1},
        {"KV_Arrow_TopLeft.dds", 2},
        {"KV_Arrow_BottomRight.dds", 3},
        {"KV_Arrow_BottomLeft.dds", 4},
        {"KV_Arrow_Right.dds", 5},
        {"KV_Arrow_Left.dds", 6},
        {"KV_Arrow_Up.dds", 7},
        {"KV_Arrow_Back.dds", 8},
        {"KV_Arrow_MAG.dds", 9},
        {"KV_Arrow_Hot.dds", 10},
        {"Object_Cans.dds", 11},
        {"Object_Wire.dds", 12},
        {"Object_Phone.dds", 13},
        {"Object_Teleporter.dds", 14},
        {"Object_Empty_Container.dds", 15},
        {"Object_Full_Container.dds", 16},
        {"Object_TeddyDoll.dds", 17},
        {"Object_Knife.dds", 18},
        {"Object_TeddyDollCavity.dds", 19},
        {"Object_TeddyDollDevice.dds", 26},
    };
    return files;
}

// Writes each cursor image, as large as the game's arrows, in a colour that tells its kind;
// and the tint image.
inline void WriteGameData()
{
    for (const auto& [file, kind] : CursorFiles()) {
        testfiles::WriteBytes(file,
                              testfiles::MakeDds(128, 128, testfiles::DdsKind::A8R8G8B8,
                                                 testfiles::Solid(0xFF000000u | static_cast<std::uint32_t>(kind))));
    }
    testfiles::WriteBytes("FadeToRed.LOC", testfiles::MakeTga32(1024, 768, testfiles::Solid(0xFFFF0000)));
}

// The panel, its buttons (each image its own colour) and the save slot image. The item icons
// are the cursor images.
struct PanelData {
    static constexpr std::uint32_t kButtonWidth = 100, kButtonHeight = 40;
    static constexpr std::uint32_t kSlotWidth = 265, kSlotHeight = 169;
    static constexpr std::uint32_t kSlotColour = 0xFF2040A0u;
    static std::uint32_t ButtonColour(int button, bool hover)
    {
        return 0xFF000000u | static_cast<std::uint32_t>(0x30 + 0x40 * button) << 16 | (hover ? 0xFF00u : 0u);
    }
    static void Write()
    {
        using testfiles::DdsKind;
        testfiles::WriteBytes("Inventory.dds",
                              testfiles::MakeDds(1024, 256, DdsKind::A8R8G8B8, testfiles::Solid(0xC0404040u)));
        const char* const names[] = {"Save", "Load", "Exit"};
        for (int button = 0; button < 3; ++button) {
            for (bool hover : {false, true}) {
                const std::string file = std::string(names[button]) + (hover ? "_ButtonDown.LOC" : "_Button.LOC");
                testfiles::WriteBytes(file, testfiles::MakeDds(kButtonWidth, kButtonHeight, DdsKind::X8R8G8B8,
                                                               testfiles::Solid(ButtonColour(button, hover))));
            }
        }
        testfiles::WriteBytes("GameSlot.LOC", testfiles::MakeDds(kSlotWidth, kSlotHeight, DdsKind::X8R8G8B8,
                                                                 testfiles::Solid(kSlotColour)));
    }
};

class GameTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    std::unique_ptr<Game> game_;

    void StartGame()
    {
        game_ = std::make_unique<Game>(platform_);
        ASSERT_TRUE(game_->Init("VEX Character Profile.x", "GUI.X", 1, 297.0f, 596.0f));
    }
    void StartGameWithData()
    {
        WriteGameData();
        StartGame();
    }
    void MoveTo(std::int32_t x, std::int32_t y)
    {
        platform_.MoveMouse(x - game_->GetCursor()->GetX(), y - game_->GetCursor()->GetY());
        Frame();
    }
    // A press and a release of the button, one frame each.
    void Click(int button = 0)
    {
        platform_.SetButton(button, true);
        Frame();
        platform_.SetButton(button, false);
        Frame();
    }
    // Frames until the running sequence has ended (the cursor is back); false if it never did.
    bool RunUntilIdle(platform::Milliseconds limitMs = 20000, platform::Milliseconds step = 50)
    {
        for (platform::Milliseconds ms = 0; ms < limitMs; ms += step) {
            if (game_->GetCursor()->IsShown()) return true;
            Frame(step);
        }
        return game_->GetCursor()->IsShown();
    }
    // One frame as the shell runs it.
    void Frame(platform::Milliseconds ms = 16)
    {
        platform_.AdvanceClock(ms);
        game_->Update();
        device_.BeginScene();
        game_->Render();
        device_.EndScene();
        device_.Present();
    }
};

} // namespace gametest
