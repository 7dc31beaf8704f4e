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
class Game;
class GameFlags;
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
// camera's display and walk map. The one place that writes story flags. Every collaborator is
// borrowed and may be null; the steps that need a missing one do nothing.
class Room {
public:
    Room(platform::RenderDevice* device, Character* player, Cursor* cursor, ScreenImage* backBuffer, Sprite* sprite,
         GameFlags* flags, SequencePlayer* sequencePlayer, SoundPlayer* soundPlayer, Inventory* inventory,
         ScriptRegistry* scriptRegistry, Game* game);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Reads the file, shows the camera, places the player under (x, y), registers the sounds
    // and starts the music. False when the file or the camera is missing.
    bool Load(const std::string& file, std::uint32_t camera, float x, float y);
    // Rebuilds the display and walk map for the first camera with that number; null (changing
    // nothing) when there is none.
    CameraView* SetCamera(std::uint32_t camera);
    void SetFlag(std::int32_t key, std::int32_t value);
    // Re-evaluates the conditions of every camera, then tells the inventory and the scripts.
    void RefreshConditions();
    void Update();
    void Render();
    void OnKeyDown(int key);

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

    // The room's collaborators, each reached in one place.
    void CreateWalkMap(CameraView* camera);
    void DestroyWalkMap();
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
    Cursor* cursor_;
    ScreenImage* backBuffer_;
    Sprite* sprite_;
    GameFlags* flags_;
    SequencePlayer* sequencePlayer_;
    SoundPlayer* soundPlayer_;
    Inventory* inventory_;
    ScriptRegistry* scriptRegistry_;
    Game* game_;
    bool soundsRegistered_ = false;
    // Expires with the room, so a call that may have destroyed it can tell.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
