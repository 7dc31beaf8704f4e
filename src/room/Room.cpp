#include "room/Room.h"

#include "core/GameConstants.h"
#include "gfx/RectangleFrame.h"
#include "input/Cursor.h"
#include "input/Sound.h"
#include "input/SoundPlayer.h"
#include "inventory/Inventory.h"
#include "model/Character.h"
#include "platform/Log.h"
#include "room/CameraDisplay.h"
#include "room/CameraView.h"
#include "room/FloorPlacement.h"
#include "room/HotSpotMarks.h"
#include "room/RoomData.h"
#include "room/RoomFileReader.h"
#include "room/WalkMap.h"
#include "scripts/ScriptRegistry.h"
#include "state/GameFlags.h"

Room::Room(const Parts& parts)
    : device_(parts.device),
      player_(parts.player),
      cursor_(parts.cursor),
      backBuffer_(parts.backBuffer),
      sprite_(parts.sprite),
      flags_(parts.flags),
      sequencePlayer_(parts.sequencePlayer),
      soundPlayer_(parts.soundPlayer),
      inventory_(parts.inventory),
      scriptRegistry_(parts.scriptRegistry),
      host_(parts.host)
{}

Room::~Room()
{
    UnregisterSounds();
    walkMap_.reset();
    cameraDisplay_.reset();
    roomData_.reset();
    reader_.reset();
}

bool Room::Load(const std::string& file, std::uint32_t camera, float x, float y)
{
    ReadRoomFile(file);
    CameraView* view = roomData_ != nullptr ? roomData_->FindCamera(camera) : nullptr;
    if (view == nullptr) {
        if (roomData_ != nullptr) {
            platform::LogFileError(file, "has no camera " + std::to_string(camera));
        }
        return false;
    }
    // A newer change placed the player; its room starts the music.
    if (!ShowCamera(*view, camera)) return true;
    PlacePlayer(x, y);
    if (roomData_ != nullptr && soundPlayer_ != nullptr) {
        RegisterSounds();
        if (Sound* music = soundPlayer_->FindSound(static_cast<std::int32_t>(roomData_->Header()->musicId))) {
            music->Play();
        }
    }
    return true;
}

void Room::ReadRoomFile(const std::string& file)
{
    roomData_.reset();
    reader_ = std::make_unique<RoomFileReader>();
    roomData_ = reader_->Read(file, &flags_, device_, sprite_);
}

CameraView* Room::SetCamera(std::uint32_t camera)
{
    if (roomData_ == nullptr) {
        return nullptr;
    }
    CameraView* view = roomData_->FindCamera(camera);
    if (view == nullptr) {
        return nullptr;
    }
    return ShowCamera(*view, camera) ? view : nullptr;
}

bool Room::ShowCamera(CameraView& view, std::uint32_t camera)
{
    const std::uint64_t change = ++cameraChanges_;
    cameraDisplay_.reset();
    walkMap_.reset();
    roomData_->SetCurrentCamera(&view);
    ActivateScripts(roomData_->Header()->roomId, camera);
    if (retired_ || change != cameraChanges_) return false;
    cameraDisplay_ = std::make_unique<CameraDisplay>(device_, &view, player_, backBuffer_, scriptRegistry_);
    cameraDisplay_->Activate();
    CreateWalkMap(&view);
    return true;
}

void Room::Retire()
{
    retired_ = true;
    UnregisterSounds();
}

void Room::SetFlag(std::int32_t key, std::int32_t value)
{
    flags_.Set(key, value);
    RefreshConditions();
}

void Room::RefreshConditions()
{
    if (roomData_ == nullptr) {
        return;
    }
    for (const auto& camera : roomData_->Cameras()) {
        camera->UpdateRegions(&flags_);
        camera->UpdateOverlays(&flags_);
    }
    ArrangeInventory();
    TellScriptsFlagsChanged();
}

void Room::Update()
{
    if (cursor_ == nullptr || roomData_ == nullptr || roomData_->CurrentCamera() == nullptr) {
        return;
    }
    // A hot spot's list may leave the room at once; its scripts then get no mouse.
    UpdateWalkMap();
    if (retired_) return;
    TellScriptsMouse();
}

void Room::Render()
{
    if (cameraDisplay_ != nullptr) {
        cameraDisplay_->Render();
        FrameHoveredMenuButton();
    }
}

// The menu's buttons are painted into its pictures, with no lit twin to swap in as the panel's
// buttons have: the one under the cursor gets a frame instead.
void Room::FrameHoveredMenuButton()
{
    const CameraView* camera = roomData_ != nullptr ? roomData_->CurrentCamera() : nullptr;
    if (camera == nullptr || cursor_ == nullptr || sprite_ == nullptr || !cursor_->IsShown() || Header() == nullptr ||
        Header()->roomId != static_cast<std::uint32_t>(game::kMenuRoom)) {
        return;
    }
    const Region* region =
        camera->FindRegion(static_cast<std::uint32_t>(cursor_->GetX()), static_cast<std::uint32_t>(cursor_->GetY()));
    if (region == nullptr || region->Record()->cursorKind != static_cast<std::uint32_t>(game::kHotCursorKind)) return;
    if (!hoverFrame_) hoverFrame_ = std::make_unique<RectangleFrame>(device_);
    const RegionRecord& r = *region->Record();
    hoverFrame_->Draw(*sprite_,
                      {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
                       static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)},
                      kMenuHoverColour);
}

void Room::DrawHotSpotMarks()
{
    if (sprite_ == nullptr || roomData_ == nullptr) return;
    if (!hotSpotMarks_) hotSpotMarks_ = std::make_unique<HotSpotMarks>(device_);
    const HotAreas scriptAreas = scriptRegistry_ != nullptr ? scriptRegistry_->GetHotAreas() : HotAreas{};
    hotSpotMarks_->Draw(*sprite_, HotSpotMarks::Collect(roomData_->CurrentCamera(), scriptAreas));
}

void Room::OnKeyDown(int key)
{
    TellScriptsKey(key);
}

void Room::RequestWalk(std::int32_t x, std::int32_t y)
{
    if (walkMap_ != nullptr) walkMap_->RequestPath(x, y);
}

const RoomInfoRecord* Room::Header() const
{
    return roomData_ != nullptr ? roomData_->Header() : nullptr;
}

const CameraRecord* Room::CurrentCameraRecord() const
{
    if (roomData_ == nullptr || roomData_->CurrentCamera() == nullptr) {
        return nullptr;
    }
    return roomData_->CurrentCamera()->Record();
}

void Room::RegisterSounds()
{
    const RoomInfoRecord& header = *roomData_->Header();
    if (!header.music.empty()) {
        soundPlayer_->AddSound(header.music, static_cast<std::int32_t>(header.musicId), -1, SoundKind::Music);
    }
    for (const SoundRecord* sound : roomData_->Sounds()) {
        if (!sound->file.empty()) {
            soundPlayer_->AddSound(sound->file, static_cast<std::int32_t>(sound->soundId), 0);
        }
    }
    soundsRegistered_ = true;
}

// Only after RegisterSounds: a room whose camera was missing registered nothing, and must not
// take away sounds that others registered under the same numbers.
void Room::UnregisterSounds()
{
    if (!soundsRegistered_ || roomData_ == nullptr || soundPlayer_ == nullptr) {
        return;
    }
    soundPlayer_->RemoveSound(soundPlayer_->FindSound(static_cast<std::int32_t>(roomData_->Header()->musicId)));
    for (const SoundRecord* sound : roomData_->Sounds()) {
        soundPlayer_->RemoveSound(soundPlayer_->FindSound(static_cast<std::int32_t>(sound->soundId)));
    }
    soundsRegistered_ = false;
}

// Whatever the camera's NoPlayer value; the view is the new camera's by now.
void Room::PlacePlayer(float x, float y)
{
    const CameraView* view = roomData_ != nullptr ? roomData_->CurrentCamera() : nullptr;
    if (player_ != nullptr && view != nullptr) {
        const Point2 spot = PlaceOnFloor(*view, *player_, {x, y}, roomData_->Header()->file);
        x = spot.x;
        y = spot.y;
    }
    platform::Vec3 ground;
    if (player_ != nullptr && player_->ScreenToGround(&ground, x, y)) {
        player_->SetPosition(ground.x, 0.0f, ground.z);
    }
}

void Room::CreateWalkMap(CameraView* camera)
{
    // Without a player or a cursor nobody walks or points.
    if (player_ == nullptr || cursor_ == nullptr) return;
    walkMap_ = std::make_unique<WalkMap>(*camera, *player_, *cursor_, sequencePlayer_, &host_);
}

void Room::UpdateWalkMap()
{
    if (walkMap_ != nullptr) walkMap_->Update();
}

void Room::ArrangeInventory()
{
    if (inventory_ != nullptr) inventory_->Arrange();
}

void Room::ActivateScripts(std::uint32_t roomId, std::uint32_t camera)
{
    if (scriptRegistry_ != nullptr)
        scriptRegistry_->Activate(static_cast<std::int32_t>(roomId), static_cast<std::int32_t>(camera));
}

void Room::TellScriptsFlagsChanged()
{
    if (scriptRegistry_ != nullptr) scriptRegistry_->OnFlagsChanged();
}

void Room::TellScriptsMouse()
{
    if (scriptRegistry_ != nullptr) scriptRegistry_->HandleMouse();
}

void Room::TellScriptsKey(int key)
{
    if (scriptRegistry_ != nullptr) scriptRegistry_->OnKeyDown(key);
}
