#include "app/Game.h"

#include "gfx/ScreenFader.h"
#include "gfx/ScreenImage.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "input/InputDevices.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "inventory/Inventory.h"
#include "model/Character.h"
#include "platform/Math.h"
#include "room/Room.h"
#include "scripts/ScriptRegistry.h"
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

namespace {

constexpr std::int32_t kScreenWidth = 1024;
constexpr std::int32_t kScreenHeight = 768;
const char* const kTintOverlayFile = "FadeToRed.LOC";
const char* const kInventoryPanelFile = "Inventory.dds";
constexpr std::uint32_t kOpeningFadeMs = 2000;

struct CursorKindEntry {
    const char* file;
    std::int32_t hotSpotX, hotSpotY, id;
};

// Registered in this order; kinds 20 to 25 have no image.
constexpr CursorKindEntry kCursorKinds[] = {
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
    {"KV_Arrow_Hot.dds", 0, 0, 10},
    {"Object_Cans.dds", 64, 64, 11},
    {"Object_Wire.dds", 64, 64, 12},
    {"Object_Phone.dds", 64, 64, 13},
    {"Object_Teleporter.dds", 64, 64, 14},
    {"Object_Empty_Container.dds", 64, 64, 15},
    {"Object_Full_Container.dds", 64, 64, 16},
    {"Object_TeddyDoll.dds", 64, 64, 17},
    {"Object_Knife.dds", 64, 64, 18},
    {"Object_TeddyDollCavity.dds", 64, 64, 19},
    {"Object_TeddyDoll.dds", 64, 64, 26},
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
    fader_ = std::make_unique<ScreenFader>(device_, kScreenWidth, kScreenHeight);
    textDisplay_ = std::make_unique<TextDisplay>(device_);
}

Game::~Game()
{
    returnRoomFile_.reset();
    sequencePlayer_.reset();
    textDisplay_.reset();
    fader_.reset();
    backBuffer_.reset();
    sprite_.reset();
    room_.reset();
    scriptRegistry_.reset();
    player_.reset();
    soundPlayer_.reset();
    HideTintOverlay();
    inventory_.reset();
    inputDevices_.reset();
    cursor_.reset();
    flags_.reset();
}

bool Game::Init(const std::string& profileFile, const std::string& roomFile, std::int32_t camera, float x, float y)
{
    return InitInput() && InitSound() && InitPlayer(profileFile) && InitInventory() && InitScripts() &&
           InitSequencePlayer() && PlayOpeningSequence(roomFile, camera, x, y);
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
    for (const CursorKindEntry& kind : kCursorKinds) {
        cursor_->AddKind(kind.file, kind.hotSpotX, kind.hotSpotY, kind.id);
    }
}

bool Game::InitSound()
{
    soundPlayer_ = std::make_unique<SoundPlayer>(platform_ ? &platform_->Sound() : nullptr);
    return soundPlayer_ != nullptr;
}

bool Game::InitPlayer(const std::string& profileFile)
{
    // A profile that does not load leaves a player that draws nothing; the game goes on.
    player_ = std::make_unique<Character>(device_, soundPlayer_.get());
    player_->LoadProfile(profileFile);
    return true;
}

bool Game::InitInventory()
{
    inventory_ =
        std::make_unique<Inventory>(device_, sprite_.get(), backBuffer_.get(), cursor_.get(), flags_.get(), this);
    return true;
}

bool Game::InitScripts()
{
    scriptRegistry_ =
        std::make_unique<ScriptRegistry>(device_, cursor_.get(), backBuffer_.get(), sprite_.get(), flags_.get(), this);
    return true;
}

bool Game::InitSequencePlayer()
{
    sequencePlayer_ = std::make_unique<SequencePlayer>(
        device_, player_.get(), cursor_.get(), backBuffer_.get(), sprite_.get(), flags_.get(), soundPlayer_.get(),
        fader_.get(), textDisplay_.get(), inventory_.get(), scriptRegistry_.get(), this);
    inventory_->SetSequencePlayer(sequencePlayer_.get());
    inventory_->LoadPanel(kInventoryPanelFile);
    scriptRegistry_->Build(sequencePlayer_.get());
    return true;
}

bool Game::PlayOpeningSequence(const std::string& roomFile, std::int32_t camera, float x, float y)
{
    const SequenceCommand commands[] = {
        {.type = CommandType::ChangeRoom,
         .text = roomFile,
         .p1 = static_cast<std::uint32_t>(camera),
         .p2 = static_cast<std::uint32_t>(static_cast<std::int32_t>(x)),
         .p3 = static_cast<std::uint32_t>(static_cast<std::int32_t>(y))},
        {.type = CommandType::FadeIn, .p4 = kOpeningFadeMs},
        {.type = CommandType::DisableInventory},
    };
    if (sequencePlayer_) sequencePlayer_->PlayCommands(commands);
    return true;
}

void Game::Update()
{
    if (!cursor_) return;
    cursor_->Update();
    cursor_->SetPosition(cursor_->GetX(), cursor_->GetY());
    if (cursor_->IsShown()) {
        HandlePlayerInput();
    } else if (sequencePlayer_) {
        sequencePlayer_->HandleSkipClick();
    }
}

void Game::HandlePlayerInput()
{
    if (cursor_->ButtonsChanged() &&
        (cursor_->IsButtonDown(1) || cursor_->IsButtonDown(2) || cursor_->IsButtonDown(3))) {
        SetCursorKind(0);
    }
    // The panel takes the mouse first; the room gets what the panel leaves.
    if (!inventory_) return;
    if (inventory_->IsEnabled() && inventory_->HandleInput()) return;
    if (room_) room_->Update();
}

void Game::Render()
{
    if (room_) room_->Render();
    DrawTintOverlay();
    if (inventory_ && inventory_->IsEnabled() && cursor_ && cursor_->IsShown()) inventory_->Render();
    if (textDisplay_) textDisplay_->Render();
    // Last: a running fade covers every other layer.
    if (sequencePlayer_) sequencePlayer_->CheckBlocking();
}

void Game::OnKeyDown(int key)
{
    if (room_) room_->OnKeyDown(key);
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
    // Story flag 1 mirrors the cursor kind, so conditions can ask which item is in hand.
    if (room_) room_->SetFlag(1, kind);
}

void Game::SetRoom(std::unique_ptr<Room> room)
{
    if (room.get() != room_.get()) room_ = std::move(room);
}

void Game::DestroyRoom()
{
    room_.reset();
}

void Game::SetReturnPoint(const std::string& roomFile, std::int32_t camera, std::int32_t x, std::int32_t y)
{
    returnCamera_ = camera;
    returnRoomFile_ = roomFile;
    returnX_ = x;
    returnY_ = y;
}

void Game::ShowTintOverlay()
{
    if (tintOverlay_) return;
    tintOverlay_ = std::make_unique<Texture>(device_);
    tintOverlay_->Load(kTintOverlayFile);
}

void Game::HideTintOverlay()
{
    tintOverlay_.reset();
}

void Game::DrawTintOverlay()
{
    if (!sprite_ || !tintOverlay_ || !sprite_->Interface() || !tintOverlay_->DeviceTexture() || !device_) return;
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
