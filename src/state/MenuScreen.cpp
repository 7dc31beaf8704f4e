/*
 * Plays the way back from a menu screen, to the room, camera and position stored in the game.
 */
#include "state/MenuScreen.h"

#include "app/Game.h"

namespace {
constexpr std::uint32_t kFadeMs = 1000;
}

void MenuScreen::PlayReturnSequence() const
{
    const Game* game = Context().game;
    if (game == nullptr) return;
    Play({
        {.type = CommandType::FadeOut, .p4 = kFadeMs},
        {.type = CommandType::ChangeRoom,
         .text = game->ReturnRoomFile().value_or(""),
         .p1 = static_cast<std::uint32_t>(game->ReturnCamera()),
         .p2 = static_cast<std::uint32_t>(game->ReturnX()),
         .p3 = static_cast<std::uint32_t>(game->ReturnY())},
        {.type = CommandType::FadeIn, .p4 = kFadeMs},
        {.type = CommandType::EnableInventory},
    });
}
