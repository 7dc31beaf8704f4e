/*
 * Starts one headless game and steps it on a simulated clock until the cursor is shown or the
 * frame limit is reached.
 */
#include "SaveFuzzGame.h"

#include <cstdio>
#include <cstdlib>

#include "input/Cursor.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace savefuzz {

namespace {

// At 50 ms a frame, the limit of 400 frames is 20 seconds of game time.
constexpr platform::Milliseconds kFrameMs = 50;
// A restore's fades and the room change take a few seconds of game time.
constexpr int kMaxFrames = 400;

} // namespace

FuzzGame::FuzzGame()
    : game_(std::make_unique<Game>(platform_))
{
    if (!game_->Init("VEX Character Profile.x", "GUI.X", 1, 297.0f, 596.0f)) {
        std::fprintf(stderr, "the game did not start: run in the built world's data directory\n");
        std::exit(1);
    }
    RunUntilIdle();
}

void FuzzGame::RunUntilIdle()
{
    for (int frame = 0; frame < kMaxFrames && !game_->GetCursor()->IsShown(); ++frame)
        Frame();
    // Runs even when the cursor is already shown, so every call plays at least one frame.
    Frame();
}

void FuzzGame::Frame()
{
    platform_.AdvanceClock(kFrameMs);
    game_->Update();
    platform::HeadlessRenderDevice& device = platform_.HeadlessDevice();
    device.BeginScene();
    game_->Render();
    device.EndScene();
    device.Present();
}

FuzzGame& TheGame()
{
    static FuzzGame game;
    return game;
}

} // namespace savefuzz
