/*
 * Stores the player's room, camera and screen position as the return point, then plays a fade into
 * the menu room at the button's camera with the inventory disabled.
 */
#include "state/MenuButton.h"

#include "app/Game.h"
#include "model/Character.h"
#include "room/Room.h"
#include "room/RoomRecords.h"
#include "sequence/SequencePlayer.h"

namespace {
constexpr std::uint32_t kFadeMs = 1000;
}

void MenuButton::OnClick()
{
    // Every check comes before the first change, so a refused click leaves the earlier return
    // point alone.
    if (game_ == nullptr) return;
    SequencePlayer* player = game_->GetSequencePlayer();
    Room* room = game_->GetRoom();
    if (player == nullptr || room == nullptr || room->Header() == nullptr || room->CurrentCameraRecord() == nullptr) {
        return;
    }
    Point2 screen;
    if (Character* character = game_->GetPlayer()) character->GetScreenPosition(&screen);
    // Must precede the room change, because it reads the room being left.
    game_->SetReturnPoint(room->Header()->file, static_cast<std::int32_t>(room->CurrentCameraRecord()->cameraId),
                          static_cast<std::int32_t>(screen.x), static_cast<std::int32_t>(screen.y));
    const SequenceCommand commands[] = {
        {.type = CommandType::FadeOut, .p4 = kFadeMs},
        {.type = CommandType::ChangeRoom, .text = kMenuRoomFile, .p1 = camera_},
        {.type = CommandType::FadeIn, .p4 = kFadeMs},
        {.type = CommandType::DisableInventory},
    };
    player->PlayCommands(commands);
}
