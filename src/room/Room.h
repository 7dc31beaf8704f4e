#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "room/RoomRecords.h"
#include "sequence/GameServices.h"

class CameraDisplay;
class CameraView;
class HotSpotMarks;
class RectangleFrame;
class Inventory;
class RoomData;
class RoomFileReader;
class ScriptRegistry;
class SequencePlayer;
class WalkMap;

// The room the player is in: its file's data, its sounds, and the current camera with that
// camera's display and walk map. The one place that writes story flags. The game builds it and
// replaces it only between its calls, never while one runs.
class Room {
public:
    // The frame around the menu's button under the cursor.
    static constexpr std::uint32_t kMenuHoverColour = 0xFFFFE8A0u;

    // Everything is borrowed.
    Room(const GameServices& services, SequencePlayer& sequencePlayer, Inventory& inventory,
         ScriptRegistry& scriptRegistry);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Reads the file, shows the camera, places the player under (x, y), registers the sounds
    // and starts the music. False when the file or the camera is missing. When the camera's
    // scripts ask to leave the room or switch the camera, that change stands: Load stops, and
    // the game makes the change next.
    bool Load(const std::string& file, std::uint32_t camera, float x, float y);
    // Rebuilds the display and walk map for the first camera with that number; null (changing
    // nothing) when there is none.
    CameraView* SetCamera(std::uint32_t camera);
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
    void ShowCamera(CameraView& view, std::uint32_t camera);
    void FrameHoveredMenuButton();

    std::unique_ptr<RoomFileReader> reader_;
    GameServices services_;
    std::unique_ptr<RoomData> roomData_;
    std::unique_ptr<CameraDisplay> cameraDisplay_;
    std::unique_ptr<WalkMap> walkMap_;
    std::unique_ptr<HotSpotMarks> hotSpotMarks_;
    std::unique_ptr<RectangleFrame> hoverFrame_;
    SequencePlayer& sequencePlayer_;
    Inventory& inventory_;
    ScriptRegistry& scriptRegistry_;
    bool soundsRegistered_ = false;
};
