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
#include "platform/Log.h"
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
// Said when a door leads to a room that cannot be shown.
const char* const kShutDoorLine = "That door opens onto nothing. It stays shut.";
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

Game::Game(platform::Platform& platform)
    : platform_(platform),
      device_(platform.Device())
{
    backBuffer_ = std::make_unique<ScreenImage>(&device_);
    backBuffer_->AttachBackBuffer();
    sprite_ = std::make_unique<Sprite>(&device_);
    flags_ = std::make_unique<GameFlags>();
    fader_ = std::make_unique<ScreenFader>(&device_, game::kScreenWidth, game::kScreenHeight);
    textDisplay_ = std::make_unique<TextDisplay>(&device_);
    characterAssets_ = std::make_unique<CharacterAssets>(&device_);
    inputDevices_ = std::make_unique<InputDevices>(platform_);
    // A cursor without a mouse reads nothing; Init refuses to start with it.
    cursor_ = inputDevices_->CreateMouseCursor(device_, true);
    soundPlayer_ = std::make_unique<SoundPlayer>(&platform_.Sound());
    systemKeys_ = std::make_unique<SystemKeys>(platform_, *soundPlayer_);
    player_ = std::make_unique<Character>(&device_, soundPlayer_.get(), characterAssets_.get());
    BuildServices();
}

void Game::BuildServices()
{
    services_ = std::make_unique<GameServices>(GameServices{.host = *this,
                                                            .flags = *flags_,
                                                            .device = device_,
                                                            .sprite = *sprite_,
                                                            .backBuffer = *backBuffer_,
                                                            .cursor = *cursor_,
                                                            .sounds = *soundPlayer_,
                                                            .fader = *fader_,
                                                            .text = *textDisplay_,
                                                            .player = *player_,
                                                            .characterAssets = *characterAssets_});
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
    InitPlayer(profileFile);
    InitSequencePlayer();
    InitInventory();
    InitScripts();
    PlayOpeningSequence(roomFile, camera, x, y);
    return true;
}

bool Game::InitInput()
{
    if (!cursor_->HasMouseDevice()) return false;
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

void Game::UseSettings(const Settings& settings, std::filesystem::path file)
{
    tintPulses_ = settings.tintPulse;
    systemKeys_->Use(settings, std::move(file));
}

void Game::InitPlayer(const std::string& profileFile)
{
    // A profile that does not load leaves a player that draws nothing; the game goes on.
    player_->LoadProfile(profileFile);
    player_->SetIdleAnimation(static_cast<std::int32_t>(animation::kIdle));
}

void Game::InitSequencePlayer()
{
    sequencePlayer_ = std::make_unique<SequencePlayer>(*services_);
}

void Game::InitInventory()
{
    inventory_ = std::make_unique<Inventory>(ItemContext{*services_, *sequencePlayer_});
    inventory_->LoadPanel(kInventoryPanelFile);
}

void Game::InitScripts()
{
    scriptRegistry_ = std::make_unique<ScriptRegistry>(ScriptContext{*services_, *sequencePlayer_, *inventory_});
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
    const RoomCall call(*this);
    sequencePlayer_->PlayCommands(commands);
}

void Game::Update()
{
    cursor_->Update();
    if (cursor_->GamepadButtonPressed(platform::GamepadButton::Start)) ToggleGamepadPanel();
    cursor_->SetPosition(cursor_->GetX(), cursor_->GetY());
    TellScriptsFrame();
    if (cursor_->IsShown()) {
        HandlePlayerInput();
    } else {
        const RoomCall call(*this);
        sequencePlayer_->HandleSkipClick();
    }
}

void Game::TellScriptsFrame()
{
    // Before the panel may take the mouse: the story's clocks run whoever has it.
    if (!room_) return;
    const RoomCall call(*this);
    scriptRegistry_->OnFrame();
}

void Game::ToggleGamepadPanel()
{
    if (!inventory_->IsEnabled() || !cursor_->IsShown()) return;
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
    if (inventory_->IsEnabled()) {
        if (CursorOnScriptArea())
            inventory_->Sink();
        else if (const RoomCall call(*this); inventory_->HandleInput())
            return;
    }
    if (!room_) return;
    const RoomCall call(*this);
    room_->Update();
}

bool Game::CursorOnScriptArea() const
{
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
    if (inventory_->IsEnabled() && cursor_->IsShown()) inventory_->Render();
    textDisplay_->Render();
    systemKeys_->Render();
    // Last: a running fade covers every other layer.
    const RoomCall call(*this);
    sequencePlayer_->CheckBlocking();
}

void Game::OnKeyDown(int key, bool alt)
{
    if (systemKeys_->OnKeyDown(key, alt)) return;
    // Typing belongs to the player: while a list runs, a key would act behind its back.
    if (!room_ || !cursor_->IsShown()) return;
    const RoomCall call(*this);
    room_->OnKeyDown(key);
}

void Game::OnKeyUp(int key)
{
    systemKeys_->OnKeyUp(key);
}

void Game::OnFocusLost()
{
    systemKeys_->ReleaseAll();
}

bool Game::HotSpotMarksShown() const
{
    if (!cursor_->IsShown()) return false;
    return systemKeys_->MarksKeyHeld() || cursor_->GamepadButtonDown(platform::GamepadButton::Shoulder);
}

void Game::OnSoundEvent()
{
    soundPlayer_->ProcessEvents();
    // After the sound player has marked finished sounds as no longer playing.
    const RoomCall call(*this);
    sequencePlayer_->OnSoundFinished();
}

void Game::SetCursorKind(std::int32_t kind)
{
    if (cursor_->GetKind() == kind) return;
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
    tintOverlay_ = std::make_unique<Texture>(&device_);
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
    if (!tintShown_ || !tintOverlay_ || !sprite_->Interface() || !tintOverlay_->DeviceTexture()) return;
    const platform::Matrix identity = platform::MatrixTransformation2D(nullptr, 0.0f, nullptr, nullptr, 0.0f, nullptr);
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device_.SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_.SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    platform::SpriteRenderer* sprite = sprite_->Interface();
    sprite->Begin(0);
    sprite->SetTransform(identity);
    sprite->Draw(tintOverlay_->DeviceTexture(), nullptr, nullptr, nullptr, tintColour_);
    sprite->End();
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
}

Game::RoomCall::RoomCall(Game& game)
    : game_(game)
{
    if (game_.roomCalls_++ == 0) game_.sequencePlayer_->HoldRoomChanges(true);
}

Game::RoomCall::~RoomCall()
{
    if (game_.roomCalls_ > 1) {
        --game_.roomCalls_;
        return;
    }
    // Still counted while the changes are made: one they ask for waits for this loop.
    while (const std::optional<SequenceCommand> change = game_.sequencePlayer_->TakeRoomChange())
        game_.sequencePlayer_->RoomChanged(game_.MakeRoomChange(*change));
    game_.roomCalls_ = 0;
    game_.sequencePlayer_->HoldRoomChanges(false);
}

void Game::MakeRoomChanges()
{
    // The call's end makes them, as the end of every outermost room call does.
    const RoomCall call(*this);
}

std::unique_ptr<Room> Game::BuildRoom()
{
    return std::make_unique<Room>(*services_, *sequencePlayer_, *inventory_, *scriptRegistry_);
}

bool Game::MakeRoomChange(const SequenceCommand& change)
{
    if (change.text.empty()) {
        SwitchCamera(change.p1, change.p2, change.p3);
        return true;
    }
    return EnterRoom(change.text, change.p1, change.p2, change.p3);
}

bool Game::EnterRoom(const std::string& file, std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    // Refused before the old room goes: the player stays where he was, with something to click.
    // The first room has nothing to stay in: without it the game runs on as it can.
    if (room_ && !HasPlace(file, camera)) {
        std::error_code error;
        const std::string why =
            std::filesystem::is_regular_file(file, error) ? "no camera " + std::to_string(camera) : "no such room file";
        platform::LogFileError(file, why + " to go to; the door stays shut");
        textDisplay_->SetColour(255, 255, 255);
        textDisplay_->SetText(kShutDoorLine);
        return false;
    }
    // The old room's sounds go first, so the new room's numbers are free.
    room_.reset();
    room_ = BuildRoom();
    room_->Load(file, camera, static_cast<float>(x), static_cast<float>(y));
    return true;
}

void Game::SwitchCamera(std::uint32_t camera, std::uint32_t x, std::uint32_t y)
{
    if (!room_) return;
    const CameraView* view = room_->SetCamera(camera);
    // The camera's scripts asked for another place: that one places the player.
    if (view == nullptr || view->IsNoPlayer() || sequencePlayer_->RoomChangePending()) return;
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
    player_->GetScreenPosition(&screen);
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
    cursor_->SetKind(game::kNeutralCursorKind);
    const RoomCall call(*this);
    scriptRegistry_->OnStoryReset();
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
    inventory_->SetEnabled(enabled);
}

void Game::SetSaveButtonEnabled(bool enabled)
{
    if (inventory_->GetSaveButton()) inventory_->GetSaveButton()->SetEnabled(enabled);
}

void Game::SignalScripts(const SequenceCommand& command)
{
    const RoomCall call(*this);
    scriptRegistry_->OnCommand(command);
}
