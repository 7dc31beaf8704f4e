/*
 * Stores the current place as the host's return point, then plays one list that leads to the menu
 * room.
 */
#include "menus/MenuButton.h"

#include "core/GameConstants.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"

void MenuButton::OnClick()
{
    const std::optional<GamePlace> place = host_.CurrentPlace();
    // With no current place the click does nothing, and the earlier return point stays.
    if (!place) return;
    host_.SetReturnPoint(*place);
    const SequenceCommand commands[] = {
        {.type = CommandType::FadeOut, .p4 = game::kMenuFadeMs},
        {.type = CommandType::ChangeRoom, .text = game::kMenuRoomFile, .p1 = camera_},
        {.type = CommandType::FadeIn, .p4 = game::kMenuFadeMs},
        {.type = CommandType::DisableInventory},
    };
    sequencePlayer_.PlayCommands(commands);
}
