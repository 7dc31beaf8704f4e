/*
 * Builds the way back from the host's return point. The place is copied before the list plays, and
 * a negative coordinate keeps its bit pattern in the unsigned parameters.
 */
#include "menus/MenuScreen.h"

#include "core/GameConstants.h"
#include "sequence/GameHost.h"

void MenuScreen::PlayReturnSequence() const
{
    const GamePlace back = Context().host.ReturnPoint();
    Play({
        {.type = CommandType::FadeOut, .p4 = game::kMenuFadeMs},
        {.type = CommandType::ChangeRoom,
         .text = back.roomFile,
         .p1 = static_cast<std::uint32_t>(back.camera),
         .p2 = static_cast<std::uint32_t>(back.x),
         .p3 = static_cast<std::uint32_t>(back.y)},
        {.type = CommandType::FadeIn, .p4 = game::kMenuFadeMs},
        {.type = CommandType::EnableInventory},
    });
}
