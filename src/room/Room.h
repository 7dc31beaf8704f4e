#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "room/RoomRecords.h"

namespace platform {
class RenderDevice;
}
class CameraDisplay;
class CameraView;
class Character;
class Cursor;
class GameFlags;
class GameHost;
class HotSpotMarks;
class RectangleFrame;
class Inventory;
class RoomData;
class RoomFileReader;
class ScreenImage;
class ScriptRegistry;
class SequencePlayer;
class SoundPlayer;
class Sprite;
class WalkMap;

// The room the player is in: its file's data, its sounds, and the current camera with that
// camera's display and walk map. The one place that writes story flags. The game builds it and
// keeps it alive while any of its calls runs.
class Room {
public:
    // Everything is borrowed. The host and the flags are required; the rest may be missing (a
    // room in a test), and the steps that need a missing one do nothing.
    struct Parts {
        GameHost& host;
        GameFlags& flags;
        platform::RenderDevice* device = nullptr;
        Character* player = nullptr;
        Cursor* cursor = nullptr;
        ScreenImage* backBuffer = nullptr;
        Sprite* sprite = nullptr;
        SequencePlayer* sequencePlayer = nullptr;
        SoundPlayer* soundPlayer = nullptr;
        Inventory* inventory = nullptr;
        ScriptRegistry* scriptRegistry = nullptr;
    };

    // The frame around the menu's button under the cursor.
    static constexpr std::uint32_t kMenuHoverColour = 0xFFFFE8A0u;

    explicit Room(const Parts& parts);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Reads the file, shows the camera, places the player under (x, y), registers the sounds
    // and starts the music. False when the file or the camera is missing. When the camera's
    // scripts leave the room or switch the camera, the newer change stands and Load stops.
    bool Load(const std::string& file, std::uint32_t camera, float x, float y);
    // Rebuilds the display and walk map for the first camera with that number; null (changing
    // nothing) when there is none, and null when the camera's scripts switched the camera again
    // or left the room (the newer change stands).
    CameraView* SetCamera(std::uint32_t camera);
    // The game has left this room while one of its calls still runs: its sounds go now, and
    // whatever the call had still to do is dropped.
    void Retire();
    bool IsRetired() const { return retired_; }
    void SetFlag(std::int32_t key, std::int32_t value);
    // Re-evaluates the conditions of every camera, then tells the inventory and the scripts.
    void RefreshConditions();
    void Update();
    void Render();
    // Rings at the current camera's hot spots, over the picture.
    void DrawHotSpotMarks();
    void OnKeyDown(int key);
    bool HasWalkMap() const { return walkMap_ != nullptr; }
    void RequestWalk(std::int32_t x, std::int32_t y);

    // Null until a file with a room header was read.
    const RoomInfoRecord* Header() const;
    const CameraRecord* CurrentCameraRecord() const;
    RoomData* Data() const { return roomData_.get(); }
    CameraDisplay* Display() const { return cameraDisplay_.get(); }

private:
    void ReadRoomFile(const std::string& file);
    void RegisterSounds();
    void UnregisterSounds();
    void PlacePlayer(float x, float y);
    // False when the camera's scripts switched the camera again or left the room.
    bool ShowCamera(CameraView& view, std::uint32_t camera);
    void FrameHoveredMenuButton();

    // The room's collaborators, each reached in one place.
    void CreateWalkMap(CameraView* camera);
    void UpdateWalkMap();
    void ArrangeInventory();
    void ActivateScripts(std::uint32_t roomId, std::uint32_t camera);
    void TellScriptsFlagsChanged();
    void TellScriptsMouse();
    void TellScriptsKey(int key);

    std::unique_ptr<RoomFileReader> reader_;
    platform::RenderDevice* device_;
    Character* player_;
    std::unique_ptr<RoomData> roomData_;
    std::unique_ptr<CameraDisplay> cameraDisplay_;
    std::unique_ptr<WalkMap> walkMap_;
    std::unique_ptr<HotSpotMarks> hotSpotMarks_;
    std::unique_ptr<RectangleFrame> hoverFrame_;
    Cursor* cursor_;
    ScreenImage* backBuffer_;
    Sprite* sprite_;
    GameFlags& flags_;
    SequencePlayer* sequencePlayer_;
    SoundPlayer* soundPlayer_;
    Inventory* inventory_;
    ScriptRegistry* scriptRegistry_;
    GameHost& host_;
    bool soundsRegistered_ = false;
    bool retired_ = false;
    // Counts camera changes, so one whose scripts started another can tell.
    std::uint64_t cameraChanges_ = 0;
};
