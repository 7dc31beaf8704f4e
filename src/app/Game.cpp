#include "app/Game.h"

#include <algorithm>

#include "app/ScriptTable.h"
#include "app/SystemKeys.h"
#include "core/CharacterAnimations.h"
#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/PointInRect.h"
#include "gfx/ScreenFader.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "input/InputDevices.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "menus/Button.h"
#include "model/Character.h"
#include "model/CharacterAssets.h"
#include "platform/Math.h"
#include "room/CameraView.h"
#include "room/Room.h"
#include "room/RoomData.h"
#include "room/RoomFileReader.h"
#include "room/RoomRecords.h"
#include "scripts/ScriptRegistry.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

const char* const kTintOverlayFile = "FadeToRed.LOC";
const char* const kInventoryPanelFile = "Inventory.dds";
constexpr std::int32_t kItemCursorHotSpot = 64;

struct CursorKindEntry {
    const char* file;
    std::int32_t hotSpotX, hotSpotY, id;
};

// Registered in this order, then the items' kinds; kinds 20 to 25 have no image.
constexpr CursorKindEntry kPointerKinds[] = {
    {"KV_Cursor_Neutral.dds", 0, 0, 0},
    {"KV_Arrow_TopRight.dds", 64, 64, 1},
    {"KV_Arrow_TopLeft.dds", 64, 64, 2},
    {"KV_Arrow_BottomRight.dds", 64, 64, 3},
    {"KV_Arrow_BottomLeft.dds", 64, 64, 4},
    {"KV_Arrow_Right.dds", 64, 64, 5},
    {"KV_Arrow_Left.dds", 64, 64, 6},
    {"KV_Arrow_Up.dds", 64, 64, 7},
    {"KV_Arrow_Back.dds", 64, 64, 8},
    {"KV_Arrow_MAG.dds", 64, 64, 9},
    {"KV_Arrow_Hot.dds", 0, 0, game::kHotCursorKind},
};

} // namespace

Game::Game(platform::Platform* platform)
    : platform_(platform),
      device_(platform ? &platform->Device() : nullptr)
{
    backBuffer_ = std::make_unique<ScreenImage>(device_);
    backBuffer_->AttachBackBuffer();
    sprite_ = std::make_unique<Sprite>(device_);
    flags_ = std::make_unique<GameFlags>();
    fader_ = std::make_unique<ScreenFader>(device_, game::kScreenWidth, game::kScreenHeight);
    textDisplay_ = std::make_unique<TextDisplay>(device_);
    characterAssets_ = std::make_unique<CharacterAssets>(device_);
}

Game::~Game()
{
    returnPoint_.reset();
    sequencePlayer_.reset();
    textDisplay_.reset();
    fader_.reset();
    backBuffer_.reset();
    sprite_.reset();
    room_.reset();
    retiredRooms_.clear();
    scriptRegistry_.reset();
    player_.reset();
    characterAssets_.reset();
    systemKeys_.reset();
    soundPlayer_.reset();
    tintOverlay_.reset();
    inventory_.reset();
    inputDevices_.reset();
    cursor_.reset();
    flags_.reset();
}

bool Game::Init(const std::string& profileFile, const std::string& roomFile, std::int32_t camera, float x, float y)
{
    // Only the input can fail (no mouse); every later step makes what it needs, missing files
    // or not, and leaves a game that runs.
    if (!InitInput()) return false;
    InitSound();
    InitPlayer(profileFile);
    InitSequencePlayer();
    InitInventory();
    InitScripts();
    PlayOpeningSequence(roomFile, camera, x, y);
    return true;
}

bool Game::InitInput()
{
    inputDevices_.reset();
    cursor_.reset();
    inputDevices_ = std::make_unique<InputDevices>(platform_);
    cursor_ = inputDevices_->CreateMouseCursor(device_, true);
    if (!cursor_) return false;
    RegisterCursorKinds();
    cursor_->SetKind(0);
    cursor_->Update();
    cursor_->SetPosition(0, 0);
    cursor_->Show(true);
    return true;
}

void Game::RegisterCursorKinds()
{
    for (const CursorKindEntry& kind : kPointerKinds) {
        cursor_->AddKind(kind.file, kind.hotSpotX, kind.hotSpotY, kind.id);
    }
    for (const item::Entry& entry : item::Table()) {
        cursor_->AddKind(entry.icon, kItemCursorHotSpot, kItemCursorHotSpot, entry.id);
    }
}

void Game::InitSound()
{
    soundPlayer_ = std::make_unique<SoundPlayer>(platform_ ? &platform_->Sound() : nullptr);
    systemKeys_ = std::make_unique<SystemKeys>(platform_, soundPlayer_.get());
}

void Game::UseSettings(const Settings& settings, std::filesystem::path file)
{
    tintPulses_ = settings.tintPulse;
    if (systemKeys_) systemKeys_->Use(settings, std::move(file));
}

void Game::InitPlayer(const std::string& profileFile)
{
    // A profile that does not load leaves a player that draws nothing; the game goes on.
    player_ = std::make_unique<Character>(device_, soundPlayer_.get(), characterAssets_.get());
    player_->LoadProfile(profileFile);
    player_->SetIdleAnimation(static_cast<std::int32_t>(animation::kIdle));
    // At rest he moves by at most 0.8 pixels in 32 ms (bench/model/idle_motion): under a pixel,
    // a figure drawn without multisampling changes the same pixels at most a frame later.
    constexpr std::uint32_t kIdleStepMs = 32;
    player_->SetStillStep(static_cast<std::int32_t>(animation::kIdle), kIdleStepMs);
}

void Game::InitSequencePlayer()
{
    sequencePlayer_ = std::make_unique<SequencePlayer>(*this, *flags_, player_.get(), cursor_.get(), soundPlayer_.get(),
                                                       fader_.get(), textDisplay_.get());
}

void Game::InitInventory()
{
    const ItemContext items{
        .device = device_, .cursor = *cursor_, .sprite = *sprite_, .sequencePlayer = *sequencePlayer_, .host = *this};
    inventory_ = std::make_unique<Inventory>(items, *backBuffer_, *flags_);
    inventory_->LoadPanel(kInventoryPanelFile);
}

void Game::InitScripts()
{
    scriptRegistry_ = std::make_unique<ScriptRegistry>(ScriptContext{.device = device_,
                                                                     .cursor = *cursor_,
                                                                     .sequencePlayer = *sequencePlayer_,
                                                                     .backBuffer = *backBuffer_,
                                                                     .sprite = *sprite_,
                                                                     .flags = *flags_,
                                                                     .host = *this,
                                                                     .font = textDisplay_->GetFont(),
                                                                     .inventory = inventory_.get(),
                                                                     .characterAssets = characterAssets_.get()});
    scriptRegistry_->Build(ScriptTable());
}

void Game::PlayOpeningSequence(const std::string& roomFile, std::int32_t camera, float x, float y)
{
    const SequenceCommand commands[] = {
        {.type = CommandType::ChangeRoom,
         .text = roomFile,
         .p1 = static_cast<std::uint32_t>(camera),
         .p2 = static_cast<std::uint32_t>(static_cast<std::int32_t>(x)),
         .p3 = static_cast<std::uint32_t>(static_cast<std::int32_t>(y))},
        {.type = CommandType::FadeIn, .p4 = game::kOpeningFadeMs},
        {.type = CommandType::DisableInventory},
    };
    sequencePlayer_->PlayCommands(commands);
}

void Game::Update()
{
    if (!cursor_) return;
    cursor_->Update();
    if (cursor_->GamepadButtonPressed(platform::GamepadButton::Start)) ToggleGamepadPanel();
    cursor_->SetPosition(cursor_->GetX(), cursor_->GetY());
    TellScriptsFrame();
    if (cursor_->IsShown()) {
        HandlePlayerInput();
    } else if (sequencePlayer_) {
        sequencePlayer_->HandleSkipClick();
    }
}

void Game::TellScriptsFrame()
{
    // Before the panel may take the mouse: the story's clocks run whoever has it.
    if (!room_ || !scriptRegistry_) return;
    const RoomCall call(*this);
    scriptRegistry_->OnFrame();
}

void Game::ToggleGamepadPanel()
{
    if (!inventory_ || !inventory_->IsEnabled() || !cursor_->IsShown()) return;
    // The panel opens while the cursor is on it; Start again takes the cursor back.
    if (panelReturn_) {
        cursor_->MoveTo(panelReturn_->first, panelReturn_->second);
        panelReturn_.reset();
        return;
    }
    panelReturn_ = {cursor_->GetX(), cursor_->GetY()};
    cursor_->MoveTo(cursor_->GetX(), kGamepadPanelY);
}

void Game::HandlePlayerInput()
{
    if (cursor_->ButtonsChanged() &&
        (cursor_->IsButtonDown(1) || cursor_->IsButtonDown(2) || cursor_->IsButtonDown(3))) {
        SetCursorKind(0);
    }
    // The panel takes the mouse first; the room gets what the panel leaves. A script's button
    // that the raised panel would cover is what the player reaches for: it takes the mouse,
    // and the panel sinks out of its way.
    if (!inventory_) return;
    if (inventory_->IsEnabled()) {
        if (CursorOnScriptArea())
            inventory_->Sink();
        else if (inventory_->HandleInput())
            return;
    }
    if (!room_) return;
    const RoomCall call(*this);
    room_->Update();
}

bool Game::CursorOnScriptArea() const
{
    if (!scriptRegistry_) return false;
    const int x = cursor_->GetX(), y = cursor_->GetY();
    for (const HotArea& area : scriptRegistry_->GetHotAreas()) {
        const platform::Rect& r = area.rect;
        if (game::InsideInclusive(x, y, r.left, r.top, r.right, r.bottom)) return true;
    }
    return false;
}

void Game::Render()
{
    if (room_) {
        const RoomCall call(*this);
        room_->Render();
    }
    DrawTintOverlay();
    if (room_ && HotSpotMarksShown()) room_->DrawHotSpotMarks();
    if (inventory_ && inventory_->IsEnabled() && cursor_ && cursor_->IsShown()) inventory_->Render();
    if (textDisplay_) textDisplay_->Render();
    if (systemKeys_) systemKeys_->Render();
    // Last: a running fade covers every other layer.
    if (sequencePlayer_) sequencePlayer_->CheckBlocking();
}

void Game::OnKeyDown(int key, bool alt)
{
    if (systemKeys_ && systemKeys_->OnKeyDown(key, alt)) return;
    // Typing belongs to the player: while a list runs, a key would act behind its back.
    if (!room_ || !cursor_ || !cursor_->IsShown()) return;
    const RoomCall call(*this);
    room_->OnKeyDown(key);
}

void Game::OnKeyUp(int key)
{
    if (systemKeys_) systemKeys_->OnKeyUp(key);
}

void Game::OnFocusLost()
{
    if (systemKeys_) systemKeys_->ReleaseAll();
}

bool Game::HotSpotMarksShown() const
{
    if (!cursor_ || !cursor_->IsShown()) return false;
    return (systemKeys_ && systemKeys_->MarksKeyHeld()) ||
           cursor_->GamepadButtonDown(platform::GamepadButton::Shoulder);
}

void Game::OnSoundEvent()
{
    if (soundPlayer_) soundPlayer_->ProcessEvents();
    // After the sound player has marked finished sounds as no longer playing.
    if (sequencePlayer_) sequencePlayer_->OnSoundFinished();
}

void Game::SetCursorKind(std::int32_t kind)
{
    if (!cursor_ || cursor_->GetKind() == kind) return;
    cursor_->SetKind(kind);
    SetFlag(game::kCursorFlag, kind);
}

void Game::SetReturnPoint(const std::string& roomFile, std::int32_t camera, std::int32_t x, std::int32_t y)
{
    SetReturnPoint(GamePlace{.roomFile = roomFile, .camera = camera, .x = x, .y = y});
}

std::optional<std::string> Game::ReturnRoomFile() const
{
    if (!returnPoint_) return std::nullopt;
    return returnPoint_->roomFile;
}

void Game::ShowTintOverlay()
{
    tintShown_ = true;
    if (tintOverlay_) return;
    tintOverlay_ = std::make_unique<Texture>(device_);
    tintOverlay_->Load(kTintOverlayFile);
}

void Game::HideTintOverlay()
{
    // The picture is kept: the countdown shows it again on every camera and room it runs in,
    // and reading a screen-sized picture each time cost a room change several milliseconds.
    tintShown_ = false;
}

void Game::DrawTintOverlay()
{
    if (!tintShown_ || !sprite_ || !tintOverlay_ || !sprite_->Interface() || !tintOverlay_->DeviceTexture() || !device_)
        return;
    const platform::Matrix identity = platform::MatrixTransformation2D(nullptr, 0.0f, nullptr, nullptr, 0.0f, nullptr);
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    platform::SpriteRenderer* sprite = sprite_->Interface();
    sprite->Begin(0);
    sprite->SetTransform(identity);
    sprite->Draw(tintOverlay_->DeviceTexture(), nullptr, nullptr, nullptr, tintColour_);
    sprite->End();
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
}

Game::RoomCall::RoomCall(Game& game)
    : game_(game)
{
    ++game_.roomCalls_;
}

Game::RoomCall::~RoomCall()
{
    if (--game_.roomCalls_ == 0) game_.retiredRooms_.clear();
}

std::unique_ptr<Room> Game::BuildRoom()
{
    return std::make_unique<Room>(Room::Parts{.host = *this,
                                              .flags = *flags_,
                                              .device = device_,
                                              .player = player_.get(),
                                              .cursor = cursor_.get(),
                                              .backBuffer = backBuffer_.get(),
                                              .sprite = sprite_.get(),
                                              .sequencePlayer = sequencePlayer_.get(),
                                              .soundPlayer = soundPlayer_.get(),
                                              .inventory = inventory_.get(),
                                              .scriptRegistry = scriptRegistry_.get()});
}

// Unregistering the old room's sounds comes first, so the new room's numbers are free.
void Game::RetireRoom()
{
    if (!room_) return;
    if (roomCalls_ == 0) {
        room_.reset();
        return;
    }
    room_->Retire();
    retiredRooms_.push_back(std::move(room_));
}

void Game::ChangeRoom(const std::string& file, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    RetireRoom();
    const RoomCall call(*this);
    room_ = BuildRoom();
    // Current before it loads: a list its scripts start while it loads may leave it again.
    room_->Load(file, camera, static_cast<float>(x), static_cast<float>(y));
}

void Game::SwitchCamera(std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    if (!room_ || !player_) return;
    const RoomCall call(*this);
    const CameraView* view = room_->SetCamera(camera);
    if (view == nullptr || view->IsNoPlayer()) return;
    // Whatever the floor says: the sequence's point is where the player stands.
    platform::Vec3 point;
    player_->ScreenToGround(&point, static_cast<float>(x), static_cast<float>(y));
    player_->SetPosition(point.x, 0.0f, point.z);
}

bool Game::HasPlace(const std::string& roomFile, std::uint32_t camera) const
{
    auto known = roomCameras_.find(roomFile);
    if (known == roomCameras_.end()) {
        std::vector<std::uint32_t> cameras;
        std::error_code error;
        // A file that is not there is no place, and no error: the slot screens say so.
        if (std::filesystem::is_regular_file(roomFile, error)) {
            RoomFileReader reader;
            if (const std::unique_ptr<RoomData> room = reader.Read(roomFile, nullptr, nullptr, nullptr)) {
                for (const auto& view : room->Cameras())
                    cameras.push_back(view->Record()->cameraId);
            }
        }
        known = roomCameras_.emplace(roomFile, std::move(cameras)).first;
    }
    return std::find(known->second.begin(), known->second.end(), camera) != known->second.end();
}

std::optional<std::uint32_t> Game::CurrentRoomId() const
{
    if (!room_ || !room_->Header()) return std::nullopt;
    return room_->Header()->roomId;
}

std::optional<GamePlace> Game::CurrentPlace() const
{
    if (!room_ || !room_->Header() || !room_->CurrentCameraRecord()) return std::nullopt;
    Point2 screen;
    if (player_) player_->GetScreenPosition(&screen);
    return GamePlace{.roomFile = room_->Header()->file,
                     .camera = static_cast<std::int32_t>(room_->CurrentCameraRecord()->cameraId),
                     .x = static_cast<std::int32_t>(screen.x),
                     .y = static_cast<std::int32_t>(screen.y)};
}

void Game::SetFlag(std::int32_t key, std::int32_t value)
{
    if (!room_) return;
    const RoomCall call(*this);
    room_->SetFlag(key, value);
}

void Game::RefreshConditions()
{
    if (!room_) return;
    const RoomCall call(*this);
    room_->RefreshConditions();
}

void Game::ResetStory()
{
    // Straight to the cursor: through SetCursorKind, flag 1 would come back at once.
    if (cursor_) cursor_->SetKind(game::kNeutralCursorKind);
    if (scriptRegistry_) scriptRegistry_->OnStoryReset();
}

bool Game::CanWalk() const
{
    return room_ && room_->HasWalkMap();
}

void Game::RequestWalk(std::int32_t x, std::int32_t y)
{
    if (room_) room_->RequestWalk(x, y);
}

void Game::SetInventoryEnabled(bool enabled)
{
    if (inventory_) inventory_->SetEnabled(enabled);
}

void Game::SetSaveButtonEnabled(bool enabled)
{
    if (inventory_ && inventory_->GetSaveButton()) inventory_->GetSaveButton()->SetEnabled(enabled);
}

void Game::SignalScripts(const SequenceCommand& command)
{
    if (scriptRegistry_) scriptRegistry_->OnCommand(command);
}
