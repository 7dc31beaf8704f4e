#include "sequence/SequencePlayer.h"

#include <utility>

#include "app/Game.h"
#include "gfx/FadeDirection.h"
#include "gfx/ScreenFader.h"
#include "input/Cursor.h"
#include "input/Sound.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "model/Character.h"
#include "nav/WalkMap.h"
#include "room/CameraView.h"
#include "room/Room.h"
#include "scripts/ScriptRegistry.h"
#include "state/Button.h"
#include "state/GameFlags.h"

namespace {

// Cursor kinds from here on show an item in hand, which the end of a list leaves alone.
constexpr std::int32_t kFirstItemCursorKind = 11;
constexpr std::int32_t kOpaqueAlpha = 255;

Sound* FindSound(SoundPlayer* soundPlayer, std::uint32_t number)
{
    return soundPlayer ? soundPlayer->FindSound(static_cast<std::int32_t>(number)) : nullptr;
}

} // namespace

SequencePlayer::SequencePlayer(platform::RenderDevice* device, Character* player, Cursor* cursor,
                               ScreenImage* backBuffer, Sprite* sprite, GameFlags* flags, SoundPlayer* soundPlayer,
                               ScreenFader* fader, TextDisplay* textDisplay, Inventory* inventory,
                               ScriptRegistry* scriptRegistry, Game* game)
    : device_(device),
      player_(player),
      cursor_(cursor),
      backBuffer_(backBuffer),
      sprite_(sprite),
      flags_(flags),
      soundPlayer_(soundPlayer),
      fader_(fader),
      textDisplay_(textDisplay),
      inventory_(inventory),
      scriptRegistry_(scriptRegistry),
      game_(game)
{}

SequencePlayer::~SequencePlayer()
{
    ClearList();
}

const SequenceCommand* SequencePlayer::CurrentCommand() const
{
    if (!heldList_ || !heldList_->Current()) {
        return nullptr;
    }
    return heldList_->Current()->Record();
}

void SequencePlayer::Play(const CommandList* list)
{
    if (!list) {
        return;
    }
    ++generation_;
    CopyList(list);
    blocked_ = false;
    if (cursor_) {
        cursor_->Show(false);
    }
    RunFrom(heldList_->First());
}

void SequencePlayer::PlayCommands(std::span<const SequenceCommand> commands)
{
    std::vector<SequenceCommand> records(commands.begin(), commands.end());
    CommandList list;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].ordinal = static_cast<std::uint32_t>(i + 1);
        list.Append(&records[i]);
    }
    Play(&list);
}

void SequencePlayer::CopyList(const CommandList* list)
{
    // Built aside first: the source may be the held list itself.
    std::vector<SequenceCommand> records;
    records.reserve(static_cast<std::size_t>(list->Count()));
    for (const CommandNode* node = list->First(); node; node = node->Next()) {
        const SequenceCommand& source = *node->Record();
        records.push_back(SequenceCommand{.type = source.type,
                                          .text = source.text,
                                          .p1 = source.p1,
                                          .p2 = source.p2,
                                          .p3 = source.p3,
                                          .p4 = source.p4,
                                          .p5 = source.p5});
    }
    auto copy = std::make_unique<CommandList>();
    for (const SequenceCommand& record : records) {
        copy->Append(&record);
    }
    ClearList();
    // Moving the vector keeps its elements where they are, so the nodes stay valid.
    heldRecords_ = std::move(records);
    heldList_ = std::move(copy);
}

void SequencePlayer::ClearList()
{
    heldList_.reset();
    heldRecords_.clear();
}

void SequencePlayer::RunFrom(CommandNode* node)
{
    const std::uint64_t generation = generation_;
    while (node) {
        CommandNode* next = node->Next();
        heldList_->SetCurrent(node);
        Execute(node);
        if (generation_ != generation) {
            return; // a newer list replaced this one and has already run; node and next are gone
        }
        if (blocked_) {
            return;
        }
        node = next;
    }
    FinishList();
}

void SequencePlayer::FinishList()
{
    ClearList();
    blocked_ = false;
    if (!cursor_) {
        return;
    }
    if (cursor_->GetKind() < kFirstItemCursorKind && game_) {
        const std::uint64_t generation = generation_;
        game_->SetCursorKind(0);
        if (generation_ != generation) {
            return; // the flag change started a list, which keeps the cursor hidden
        }
    }
    cursor_->Show(true);
}

void SequencePlayer::Execute(CommandNode* node)
{
    blocked_ = false;
    // A copy: a Play that the command triggers frees the held records while it still runs.
    const SequenceCommand command = *node->Record();
    switch (command.type) {
        case CommandType::FacePoint: FacePoint(command.p2, command.p3); break;
        case CommandType::Wait: StartWait(); break;
        case CommandType::WalkTo: StartWalk(command); break;
        case CommandType::PlaySound: StartSound(command); break;
        case CommandType::StopPlayer: StopPlayer(); break;
        case CommandType::PlayAnimation: PlayAnimation(command.p1); break;
        case CommandType::PlacePlayer: PlacePlayer(command.p1, command.p2); break;
        case CommandType::SetFlag: SetRoomFlag(command.p1, command.p2); break;
        case CommandType::ChangeRoom: ChangeRoom(command); break;
        case CommandType::FadeOut: StartFade(command, true); break;
        case CommandType::FadeIn: StartFade(command, false); break;
        case CommandType::ShowText: ShowText(command); break;
        case CommandType::SignalScripts: SignalScripts(command); break;
        case CommandType::SetCursor:
            if (game_) {
                game_->SetCursorKind(static_cast<std::int32_t>(command.p1));
            }
            break;
        case CommandType::Quit:
            if (game_) {
                game_->RequestQuit();
            }
            break;
        case CommandType::DisableInventory: SetInventoryEnabled(false); break;
        case CommandType::EnableInventory: SetInventoryEnabled(true); break;
        case CommandType::HideSaveButton: SetSaveButtonEnabled(false); break;
        case CommandType::ShowSaveButton: SetSaveButtonEnabled(true); break;
        case CommandType::ClearFlags: ClearFlags(); break;
    }
}

void SequencePlayer::StartWait()
{
    blocked_ = true;
    startTime_ = platform::NowMs();
}

void SequencePlayer::StartWalk(const SequenceCommand& command)
{
    if (!walkMap_) {
        return;
    }
    if (command.p4 == 1) {
        blocked_ = true;
    }
    RequestPath(command.p2, command.p3);
}

void SequencePlayer::StartSound(const SequenceCommand& command)
{
    Sound* sound = FindSound(soundPlayer_, command.p1);
    if (!sound) {
        return;
    }
    if (command.p2 == 1) {
        blocked_ = true;
    }
    sound->SetPlayCount(0);
    sound->Play();
}

void SequencePlayer::StartFade(const SequenceCommand& command, bool toOpaque)
{
    if (!fader_) {
        return;
    }
    blocked_ = true;
    fader_->ResetFade();
    fader_->StartFade(static_cast<std::int32_t>(command.p1), static_cast<std::int32_t>(command.p2),
                      static_cast<std::int32_t>(command.p3), toOpaque ? 0 : kOpaqueAlpha,
                      toOpaque ? FadeDirection::ToOpaque : FadeDirection::ToClear, command.p4);
}

void SequencePlayer::ShowText(const SequenceCommand& command)
{
    if (!textDisplay_) {
        return;
    }
    textDisplay_->SetColour(static_cast<std::int32_t>(command.p1), static_cast<std::int32_t>(command.p2),
                            static_cast<std::int32_t>(command.p3));
    textDisplay_->SetText(command.text);
}

void SequencePlayer::ClearFlags()
{
    if (flags_) {
        flags_->Clear();
    }
    RefreshRoomConditions();
}

void SequencePlayer::ChangeRoom(const SequenceCommand& command)
{
    if (command.text.empty()) {
        SwitchCamera(command);
    } else {
        LoadRoom(command);
    }
}

void SequencePlayer::CheckBlocking()
{
    if (!heldList_ || !blocked_) {
        return;
    }
    CommandNode* node = heldList_->Current();
    if (!node) {
        return;
    }
    const SequenceCommand& command = *node->Record();
    switch (command.type) {
        case CommandType::Wait:
            if (platform::NowMs() - startTime_ >= command.p1) {
                RunFrom(node->Next());
            }
            break;
        case CommandType::WalkTo:
            // Without a player nothing ever stops walking, so the list waits for ever.
            if (player_ && !IsPlayerWalking()) {
                RunFrom(node->Next());
            }
            break;
        case CommandType::FadeOut:
        case CommandType::FadeIn:
            if (fader_) {
                fader_->Render();
                if (!fader_->IsFading()) {
                    RunFrom(node->Next());
                }
            }
            break;
        default: break; // a blocking sound ends through OnSoundFinished or a skip
    }
}

void SequencePlayer::HandleSkipClick()
{
    if (cursor_ && cursor_->ButtonsChanged() && cursor_->IsButtonDown(0)) {
        Skip();
    }
}

void SequencePlayer::Skip()
{
    if (!heldList_ || !heldList_->Current()) {
        return;
    }
    CommandNode* node = heldList_->Current();
    CommandNode* next = node->Next();
    const std::uint64_t generation = generation_;
    if (InterruptCurrent(node) && generation_ == generation) {
        RunFrom(next);
    }
}

bool SequencePlayer::InterruptCurrent(CommandNode* node)
{
    const SequenceCommand& command = *node->Record();
    if (command.p5 == 0) {
        return false;
    }
    switch (command.type) {
        case CommandType::Wait: return true;
        case CommandType::PlaySound: {
            Sound* sound = FindSound(soundPlayer_, command.p1);
            if (!sound) {
                return false;
            }
            sound->EndPlay();
            sound->SetPlayCount(0);
            return true;
        }
        default: return false;
    }
}

void SequencePlayer::OnSoundFinished()
{
    if (!heldList_ || !blocked_ || !soundPlayer_) {
        return;
    }
    CommandNode* node = heldList_->Current();
    if (!node || node->Record()->type != CommandType::PlaySound) {
        return;
    }
    const Sound* sound = FindSound(soundPlayer_, node->Record()->p1);
    if (sound && !sound->IsPlaying()) {
        RunFrom(node->Next());
    }
}

void SequencePlayer::SetRoomFlag(std::uint32_t key, std::uint32_t value)
{
    if (room_) {
        room_->SetFlag(static_cast<std::int32_t>(key), static_cast<std::int32_t>(value));
    }
}

void SequencePlayer::RefreshRoomConditions()
{
    if (room_) {
        room_->RefreshConditions();
    }
}

void SequencePlayer::LoadRoom(const SequenceCommand& command)
{
    // The game owns rooms; without it there is nobody to hand a new room to.
    if (!game_) {
        return;
    }
    // The old room goes first, so its sounds are unregistered before the new room's numbers
    // are taken, and its walk map is not reachable from here any more.
    room_ = nullptr;
    walkMap_ = nullptr;
    game_->DestroyRoom();
    auto room = std::make_unique<Room>(device_, player_, cursor_, backBuffer_, sprite_, flags_, this, soundPlayer_,
                                       inventory_, scriptRegistry_, game_);
    Room* created = room.get();
    room_ = created;
    room->Load(command.text, command.p1, static_cast<float>(command.p2), static_cast<float>(command.p3));
    if (room_ != created) {
        return; // a list started while it loaded changed the room again; that room is current
    }
    game_->SetRoom(std::move(room));
}

void SequencePlayer::SwitchCamera(const SequenceCommand& command)
{
    if (!room_ || !player_) {
        return;
    }
    Room* room = room_;
    const CameraView* camera = room->SetCamera(command.p1);
    if (room_ != room) {
        return; // the camera's scripts started a list that left this room; the camera is gone
    }
    if (camera && !camera->IsNoPlayer()) {
        PlacePlayer(command.p2, command.p3);
    }
}

void SequencePlayer::FacePoint(std::uint32_t x, std::uint32_t y)
{
    if (!player_) return;
    platform::Vec3 point;
    player_->ScreenToGround(&point, static_cast<float>(x), static_cast<float>(y));
    player_->FaceTowards(point.x, 0.0f, point.z);
}

void SequencePlayer::PlacePlayer(std::uint32_t x, std::uint32_t y)
{
    if (!player_) return;
    platform::Vec3 point;
    player_->ScreenToGround(&point, static_cast<float>(x), static_cast<float>(y));
    player_->SetPosition(point.x, 0.0f, point.z);
}

void SequencePlayer::StopPlayer()
{
    if (player_) player_->Stop();
}

void SequencePlayer::PlayAnimation(std::uint32_t animation)
{
    if (!player_) return;
    player_->Stop();
    player_->SetAnimation(static_cast<std::int32_t>(animation));
}

bool SequencePlayer::IsPlayerWalking() const
{
    return player_ && player_->IsWalking();
}

void SequencePlayer::RequestPath(std::uint32_t x, std::uint32_t y)
{
    if (walkMap_ != nullptr) walkMap_->RequestPath(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

void SequencePlayer::SetInventoryEnabled(bool enabled)
{
    if (inventory_) inventory_->SetEnabled(enabled);
}

void SequencePlayer::SetSaveButtonEnabled(bool enabled)
{
    if (inventory_ && inventory_->GetSaveButton()) inventory_->GetSaveButton()->SetEnabled(enabled);
}

void SequencePlayer::SignalScripts(const SequenceCommand& command)
{
    if (scriptRegistry_) scriptRegistry_->OnCommand(command);
}
