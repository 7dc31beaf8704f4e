/*
 * Takes the player from the current room to one camera of the menu room, as a single command list
 * between two fades.
 */
#include "menus/MenuButton.h"

#include "core/GameConstants.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"

void MenuButton::OnClick()
{
    GoToScreen(host_, sequencePlayer_, camera_);
}

void MenuButton::GoToScreen(GameHost& host, SequencePlayer& sequencePlayer, std::uint32_t camera)
{
    const std::optional<GamePlace> place = host.CurrentPlace();
    if (!place) return;
    // Whatever concerns the room being left is done before PlayCommands is given the room change.
    host.WriteAutosave();
    host.SetReturnPoint(*place);
    if (camera == game::kSaveCamera) host.TakeSavePicture();
    const SequenceCommand commands[] = {
        {.type = CommandType::FadeOut, .p4 = game::kMenuFadeMs},
        {.type = CommandType::ChangeRoom, .text = game::kMenuRoomFile, .p1 = camera},
        {.type = CommandType::FadeIn, .p4 = game::kMenuFadeMs},
        {.type = CommandType::DisableInventory},
    };
    sequencePlayer.PlayCommands(commands);
}
