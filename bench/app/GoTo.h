#pragma once

#include <cstdint>
#include <string>

#include "app/Game.h"
#include "app/Shell.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sequence/SequenceCommand.h"
#include "sequence/SequencePlayer.h"

// Takes the player there as a door's list does, replacing the list that runs. Played from
// outside the game's calls, the change is made before this returns.
inline void GoTo(Game& game, const std::string& room, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    const SequenceCommand change{.type = CommandType::ChangeRoom, .text = room, .p1 = camera, .p2 = x, .p3 = y};
    game.GetSequencePlayer()->PlayCommands({&change, 1});
}

// Frames until no list runs, so that a GoTo abandons no fade half done. `headless`: the
// platform whose clock the frames advance, if any.
inline void RunUntilIdle(Shell& shell, platform::HeadlessPlatform* headless)
{
    while (shell.GetGame()->GetSequencePlayer()->IsRunning()) {
        if (headless) headless->AdvanceClock(16);
        shell.UpdateFrame();
        shell.RenderFrame();
    }
}
