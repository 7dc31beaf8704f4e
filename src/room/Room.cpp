/*
 * Runs one room: reads its file, shows one of its cameras, and passes updates, drawing, keys and
 * flag changes on to the parts that handle them. Load reads the data, shows the camera, then
 * places the player and registers the sounds, while SetCamera later changes the camera alone. The
 * display and the walk map are built for one view of the room data, so ShowCamera rebuilds both.
 * Until a camera is shown, Update, Render and RequestWalk do nothing.
 */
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
#include "sequence/SequencePlayer.h"
#include "state/GameFlags.h"

Room::Room(const GameServices& services, SequencePlayer& sequencePlayer, Inventory& inventory,
           ScriptRegistry& scriptRegistry)
    : services_(services),
      sequencePlayer_(sequencePlayer),
      inventory_(inventory),
      scriptRegistry_(scriptRegistry)
{}

Room::~Room()
{
    // Must come first, because it reads the sound numbers from the room data. The walk map and the
    // display go before the data that holds the view they were built for.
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
    // A failed load stops here, before a camera is activated, the player moved or a sound
    // registered.
    if (view == nullptr) {
        if (roomData_ != nullptr) platform::LogFileError(file, "has no camera " + std::to_string(camera));
        return false;
    }
    ShowCamera(*view, camera);
    // The camera's scripts asked for another place: it places the player and starts its music.
    if (sequencePlayer_.RoomChangePending()) return true;
    // Needs ShowCamera to have run, since the floor is searched in the current camera's view.
    PlacePlayer(x, y);
    // Comes before the lookup below, which can find the room's own music only once it is
    // registered.
    RegisterSounds();
    if (Sound* music = services_.sounds.FindSound(static_cast<std::int32_t>(roomData_->Header()->musicId)))
        music->Play();
    return true;
}

void Room::ReadRoomFile(const std::string& file)
{
    roomData_.reset();
    reader_ = std::make_unique<RoomFileReader>();
    roomData_ = reader_->Read(file, &services_.flags, &services_.device, &services_.sprite);
}

// An unknown camera number leaves the present camera showing. The player's position and the sounds
// are not touched here.
CameraView* Room::SetCamera(std::uint32_t camera)
{
    if (roomData_ == nullptr) return nullptr;
    CameraView* view = roomData_->FindCamera(camera);
    if (view == nullptr) return nullptr;
    ShowCamera(*view, camera);
    return view;
}

void Room::ShowCamera(CameraView& view, std::uint32_t camera)
{
    cameraDisplay_.reset();
    walkMap_.reset();
    // Set before the scripts are activated, so that whatever asks for the current camera during
    // activation gets the new one.
    roomData_->SetCurrentCamera(&view);
    scriptRegistry_.Activate(static_cast<std::int32_t>(roomData_->Header()->roomId), static_cast<std::int32_t>(camera));
    cameraDisplay_ = std::make_unique<CameraDisplay>(services_, view, scriptRegistry_);
    cameraDisplay_->Activate();
    walkMap_ = std::make_unique<WalkMap>(services_, view, sequencePlayer_);
}

void Room::SetFlag(std::int32_t key, std::int32_t value)
{
    services_.flags.Set(key, value);
    // Regions and overlays keep stored results, so a flag set without this refresh would not
    // change what can be clicked or seen.
    RefreshConditions();
}

void Room::RefreshConditions()
{
    if (roomData_ == nullptr) return;
    // Covers every camera, not just the current one, so a later SetCamera finds its regions and
    // overlays already up to date.
    for (const auto& camera : roomData_->Cameras()) {
        camera->UpdateRegions(&services_.flags);
        camera->UpdateOverlays(&services_.flags);
    }
    inventory_.Arrange();
    scriptRegistry_.OnFlagsChanged();
}

void Room::Update()
{
    if (walkMap_ == nullptr) return;
    // A hot spot's list that leaves the room or the camera gives the scripts here no mouse.
    walkMap_->Update();
    if (sequencePlayer_.RoomChangePending()) return;
    scriptRegistry_.HandleMouse();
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
    const Cursor& cursor = services_.cursor;
    if (camera == nullptr || !cursor.IsShown() || Header() == nullptr ||
        Header()->roomId != static_cast<std::uint32_t>(game::kMenuRoom))
        return;
    // A negative cursor coordinate turns into a huge unsigned one, -1 into 4294967295, which lies
    // far beyond the region rectangles of a screen.
    const Region* region =
        camera->FindRegion(static_cast<std::uint32_t>(cursor.GetX()), static_cast<std::uint32_t>(cursor.GetY()));
    if (region == nullptr || region->Record()->cursorKind != static_cast<std::uint32_t>(game::kHotCursorKind)) return;
    // Made at the first hover and kept for the following frames.
    if (!hoverFrame_) hoverFrame_ = std::make_unique<RectangleFrame>(services_.device);
    const RegionRecord& r = *region->Record();
    hoverFrame_->Draw(services_.sprite,
                      {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
                       static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)},
                      kMenuHoverColour);
}

void Room::DrawHotSpotMarks()
{
    if (roomData_ == nullptr) return;
    if (!hotSpotMarks_) hotSpotMarks_ = std::make_unique<HotSpotMarks>(services_.device);
    // The current camera may be null here; Collect then returns the scripts' areas alone.
    hotSpotMarks_->Draw(services_.sprite,
                        HotSpotMarks::Collect(roomData_->CurrentCamera(), scriptRegistry_.GetHotAreas()));
}

void Room::OnKeyDown(int key)
{
    scriptRegistry_.OnKeyDown(key);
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
    if (roomData_ == nullptr || roomData_->CurrentCamera() == nullptr) return nullptr;
    return roomData_->CurrentCamera()->Record();
}

void Room::RegisterSounds()
{
    const RoomInfoRecord& header = *roomData_->Header();
    // An empty file name registers nothing, for the music and for the sounds below alike.
    if (!header.music.empty())
        services_.sounds.AddSound(header.music, static_cast<std::int32_t>(header.musicId), -1, SoundKind::Music);
    for (const SoundRecord* sound : roomData_->Sounds())
        if (!sound->file.empty()) services_.sounds.AddSound(sound->file, static_cast<std::int32_t>(sound->soundId), 0);
    // Tells UnregisterSounds that the numbers in this room's data are its own to remove.
    soundsRegistered_ = true;
}

// Only after RegisterSounds: a room whose camera was missing registered nothing, and must not
// take away sounds that others registered under the same numbers.
void Room::UnregisterSounds()
{
    if (!soundsRegistered_) return;
    SoundPlayer& sounds = services_.sounds;
    sounds.RemoveSound(sounds.FindSound(static_cast<std::int32_t>(roomData_->Header()->musicId)));
    for (const SoundRecord* sound : roomData_->Sounds())
        sounds.RemoveSound(sounds.FindSound(static_cast<std::int32_t>(sound->soundId)));
    // A second call then does nothing.
    soundsRegistered_ = false;
}

// Whatever the camera's NoPlayer value; the view is the new camera's by now.
void Room::PlacePlayer(float x, float y)
{
    const CameraView* view = roomData_ != nullptr ? roomData_->CurrentCamera() : nullptr;
    if (view != nullptr) {
        const Point2 spot = PlaceOnFloor(*view, services_.player, {x, y}, roomData_->Header()->file);
        x = spot.x;
        y = spot.y;
    }
    // The spot is still a screen pixel and has to be turned into a ground point; the player is set
    // at height 0 there. If the conversion fails, he keeps his old position.
    platform::Vec3 ground;
    if (services_.player.ScreenToGround(&ground, x, y)) services_.player.SetPosition(ground.x, 0.0f, ground.z);
}
