#include "app/Game.h"

#include <algorithm>
#include <utility>

#include "app/GamePause.h"
#include "app/ScriptTable.h"
#include "app/SystemKeys.h"
#include "core/CharacterAnimations.h"
#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/PointInRect.h"
#include "core/RoomNames.h"
#include "gfx/ScreenFader.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "input/InputDevices.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "menus/Autosave.h"
#include "menus/Button.h"
#include "menus/HintScreen.h"
#include "menus/LogScreen.h"
#include "menus/OptionsScreen.h"
#include "menus/SavePicture.h"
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

// The arguments of one AddKind call; id is the number SetKind takes later.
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
    : clock_(std::make_unique<platform::GameClock>()),
      platform_(platform),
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
    savePicture_ = std::make_unique<SavePicture>();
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
    pause_.reset();
    autosave_.reset();
    overlay_ = nullptr;
    optionsScreen_.reset();
    hintScreen_.reset();
    logScreen_.reset();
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
    clock_.reset();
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
    for (const CursorKindEntry& kind : kPointerKinds)
        cursor_->AddKind(kind.file, kind.hotSpotX, kind.hotSpotY, kind.id);
    for (const item::Entry& entry : item::Table())
        cursor_->AddKind(entry.icon, kItemCursorHotSpot, kItemCursorHotSpot, entry.id);
}

void Game::UseSettings(const Settings& settings, std::filesystem::path file)
{
    tintPulses_ = settings.tintPulse;
    systemKeys_->Use(settings, std::move(file));
    ApplyPlaySettings(settings);
}

void Game::ChangeSettings(const Settings& settings)
{
    systemKeys_->Change(settings);
    ApplyPlaySettings(settings);
}

Settings Game::CurrentSettings() const
{
    Settings current = systemKeys_->Current();
    // A --windowed start changes the window without asking the file.
    current.fullscreen = platform_.IsFullscreen();
    return current;
}

void Game::ApplyPlaySettings(const Settings& settings)
{
    sequencePlayer_->SetLinePace(settings.Pace());
    textDisplay_->SetLarge(settings.textSize == TextSize::Large);
    countdownMs_ = settings.CountdownMs();
}

void Game::OpenOverlay(Overlay overlay, std::function<void()> closed)
{
    if (!optionsScreen_) {
        optionsScreen_ = std::make_unique<OptionsScreen>(
            *services_, [this] { return CurrentSettings(); },
            [this](const Settings& chosen) { ChangeSettings(chosen); });
        hintScreen_ = std::make_unique<HintScreen>(*services_);
        logScreen_ = std::make_unique<LogScreen>(*services_, sequencePlayer_->Log());
    }
    if (overlay_) overlay_->Close();
    switch (overlay) {
        case Overlay::Options: overlay_ = optionsScreen_.get(); break;
        case Overlay::Hints: overlay_ = hintScreen_.get(); break;
        case Overlay::Log: overlay_ = logScreen_.get(); break;
    }
    overlay_->Open();
    overlayClosed_ = std::move(closed);
    cursor_->Show(true);
    pause_->SetScreenOpen(true);
}

OverlayScreen* Game::OpenScreen() const
{
    return overlay_ && overlay_->IsOpen() ? overlay_ : nullptr;
}

bool Game::TakeEscape()
{
    return std::exchange(escapeTaken_, false);
}

void Game::UpdateOverlay()
{
    cursor_->Update();
    cursor_->SetPosition(cursor_->GetX(), cursor_->GetY());
    overlay_->Update();
    // A press on the screen is the screen's: held on after it closes, it is nobody's click.
    if (cursor_->ButtonsChanged() && cursor_->IsButtonDown(0)) cursor_->SpendPress(0);
    CloseOverlayIfDone();
}

void Game::CloseOverlayIfDone()
{
    if (!overlay_ || overlay_->IsOpen()) return;
    overlay_ = nullptr;
    pause_->SetScreenOpen(false);
    // Whoever had control before has it again: the pause menu, the player, or the list that
    // still runs.
    cursor_->Show(pause_->IsMenuOpen() || !sequencePlayer_->IsRunning());
    if (const std::function<void()> closed = std::exchange(overlayClosed_, {})) closed();
}

void Game::InitPlayer(const std::string& profileFile)
{
    // A profile that does not load leaves a player that draws nothing; the game goes on.
    player_->LoadProfile(profileFile);
    player_->SetIdleAnimation(static_cast<std::int32_t>(animation::kIdle));
    // At rest he moves by at most 0.8 pixels in 32 ms (bench/model/idle_motion): under a pixel,
    // a figure drawn without multisampling changes the same pixels at most a frame later.
    constexpr std::uint32_t kIdleStepMs = 32;
    player_->SetStillStep(static_cast<std::int32_t>(animation::kIdle), kIdleStepMs);
}

void Game::InitSequencePlayer()
{
    sequencePlayer_ = std::make_unique<SequencePlayer>(*services_);
    autosave_ = std::make_unique<Autosave>(*this, *flags_, *sequencePlayer_);
    pause_ = std::make_unique<GamePause>(*this, *clock_);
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
    if (OpenScreen()) {
        UpdateOverlay();
        return;
    }
    cursor_->Update();
    if (cursor_->GamepadButtonPressed(platform::GamepadButton::Start)) ToggleGamepadPanel();
    cursor_->SetPosition(cursor_->GetX(), cursor_->GetY());
    if (pause_->IsPaused()) {
        pause_->Update();
        return;
    }
    if (soundEndedWhilePaused_) {
        soundEndedWhilePaused_ = false;
        sequencePlayer_->OnSoundFinished();
    }
    TellScriptsFrame();
    if (cursor_->IsShown()) {
        HandlePlayerInput();
    } else {
        const RoomCall call(*this);
        sequencePlayer_->HandleSkipClick();
    }
    AutosaveIfDue();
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
    if (cursor_->ButtonsChanged() && (cursor_->IsButtonDown(1) || cursor_->IsButtonDown(2) || cursor_->IsButtonDown(3)))
        SetCursorKind(0);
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
    savePicture_->TakeIfWanted(device_);
    if (room_ && HotSpotMarksShown()) room_->DrawHotSpotMarks();
    if (inventory_->IsEnabled() && cursor_->IsShown()) inventory_->Render();
    textDisplay_->Render();
    systemKeys_->Render();
    if (OverlayScreen* screen = OpenScreen()) {
        // The frame stays as it was: no list moves on behind the screen.
        fader_->Render();
        screen->Render();
        return;
    }
    if (IsPaused()) {
        // No list moves on behind the pause: the fade is drawn as it stands, the pause over it.
        fader_->Render();
        pause_->Render();
        return;
    }
    // Last: a running fade covers every other layer.
    const RoomCall call(*this);
    sequencePlayer_->CheckBlocking();
}

void Game::OnKeyDown(int key, bool alt)
{
    if (OverlayScreen* screen = OpenScreen()) {
        if (systemKeys_->OnKeyDown(key, alt)) return;
        screen->OnKeyDown(key);
        escapeTaken_ = key == platform::kKeyEscape;
        CloseOverlayIfDone();
        return;
    }
    if (key == platform::kKeyTab && room_) {
        OpenOverlay(Overlay::Log);
        return;
    }
    if (systemKeys_->OnKeyDown(key, alt)) return;
    if (pause_->OnKeyDown(key)) return;
    if (key == platform::kKeyEscape && GameInProgress()) {
        pause_->OpenMenu();
        return;
    }
    if (IsPaused()) return;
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
    WriteAutosave();
    pause_->SetFocused(false);
}

void Game::OnFocusGained()
{
    pause_->SetFocused(true);
}

void Game::OnClose()
{
    pause_->CloseMenu();
    WriteAutosave();
    RequestQuit();
}

bool Game::IsPaused() const
{
    return pause_->IsPaused();
}

bool Game::GameInProgress() const
{
    const std::optional<std::uint32_t> room = CurrentRoomId();
    if (!room) return false;
    if (*room != static_cast<std::uint32_t>(game::kMenuRoom)) return true;
    const std::uint32_t camera = room_->CurrentCameraRecord() ? room_->CurrentCameraRecord()->cameraId : 0;
    return camera == game::kExitCamera || camera == game::kSaveCamera || camera == game::kLoadCamera;
}

bool Game::EscapeQuits() const
{
    return !pause_->IsMenuOpen() && !GameInProgress();
}

bool Game::PlayerInControl() const
{
    // Behind the pause menu the cursor is the menu's: how the game stood under it is what counts.
    return pause_->IsMenuOpen() ? pause_->PlayerHadControl() : cursor_->IsShown();
}

bool Game::InStoryWithPanel() const
{
    const std::optional<std::uint32_t> room = CurrentRoomId();
    return PlayerInControl() && room && *room != static_cast<std::uint32_t>(game::kMenuRoom) &&
           inventory_->IsEnabled() && CurrentPlace().has_value();
}

bool Game::CanSave() const
{
    const Button* save = inventory_->GetSaveButton();
    return InStoryWithPanel() && save != nullptr && save->IsEnabled();
}

bool Game::WriteAutosave()
{
    // On the screens the panel led to, the game is the one left at the return point.
    const bool onMenuScreen = GameInProgress() && CurrentRoomId() == static_cast<std::uint32_t>(game::kMenuRoom);
    const std::optional<GamePlace> place = onMenuScreen ? returnPoint_ : CurrentPlace();
    if (place && autosave_->IsCurrent(*place)) return true;
    if (!CanSave() || !place) return false;
    return autosave_->Write(*place);
}

void Game::AutosaveIfDue()
{
    if (!autosaveDue_ || !CanSave()) return;
    autosaveDue_ = false;
    WriteAutosave();
}

std::string Game::AutosaveRoomName() const
{
    const std::string room = autosave_->WrittenRoom();
    return room.empty() ? room : story::RoomNameOf(room);
}

void Game::TakeSavePicture()
{
    savePicture_->Want();
}

bool Game::WriteSavePicture(const std::filesystem::path& file) const
{
    return savePicture_->Write(file);
}

bool Game::HotSpotMarksShown() const
{
    if (!cursor_->IsShown() || IsPaused()) return false;
    return systemKeys_->MarksKeyHeld() || cursor_->GamepadButtonDown(platform::GamepadButton::Shoulder);
}

void Game::OnSoundEvent()
{
    soundPlayer_->ProcessEvents();
    if (IsPaused()) {
        soundEndedWhilePaused_ = true;
        return;
    }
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
    autosaveDue_ = true;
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
            if (const std::unique_ptr<RoomData> room = reader.Read(roomFile, nullptr, nullptr, nullptr))
                for (const auto& view : room->Cameras())
                    cameras.push_back(view->Record()->cameraId);
        }
        known = roomCameras_.emplace(roomFile, std::move(cameras)).first;
    }
    return std::find(known->second.begin(), known->second.end(), camera) != known->second.end();
}

std::optional<std::uint32_t> Game::CurrentRoomId() const
{
    // Empty rather than 0, so a caller can tell a missing room or header from a room numbered 0.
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
    // Values go through the room and not straight into flags_, so with no room the value is
    // dropped.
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
