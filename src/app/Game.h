#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/RenderDevice.h"

class Character;
class Cursor;
class GameFlags;
class InputDevices;
class Inventory;
class Room;
class ScreenFader;
class ScreenImage;
class ScriptRegistry;
class SequencePlayer;
class SoundPlayer;
class Sprite;
class TextDisplay;
class Texture;

// Owns every subsystem, wires them together, decides each frame who gets the mouse, draws the
// screen's layers in order and tears everything down in a fixed order. Subsystems that do not
// exist (yet) are skipped by every operation, so a partly built game still runs.
class Game {
public:
    static constexpr std::uint32_t kInitialTintColour = 0xFF000000u;

    // The platform is borrowed; it must outlive the game.
    explicit Game(platform::Platform* platform);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs the start-up steps in order, stopping at the first that fails.
    bool Init(const std::string& profileFile, const std::string& roomFile, std::int32_t camera, float x, float y);
    void Update();
    // Inside the device's scene.
    void Render();
    void OnKeyDown(int key);
    void OnSoundEvent();

    // Nothing happens when the kind is already current; otherwise the room records it as flag 1.
    void SetCursorKind(std::int32_t kind);
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    // The game owns the current room: setting one destroys the previous one.
    void SetRoom(std::unique_ptr<Room> room);
    // Destroys the current room (a room change does this before it builds the next one).
    void DestroyRoom();

    void SetReturnPoint(const std::string& roomFile, std::int32_t camera, std::int32_t x, std::int32_t y);
    // Empty before any return point was set.
    const std::optional<std::string>& ReturnRoomFile() const { return returnRoomFile_; }
    std::int32_t ReturnCamera() const { return returnCamera_; }
    std::int32_t ReturnX() const { return returnX_; }
    std::int32_t ReturnY() const { return returnY_; }

    // Where the four save slots live; empty means the working directory.
    void SetSavesDirectory(std::filesystem::path directory) { savesDirectory_ = std::move(directory); }
    const std::filesystem::path& SavesDirectory() const { return savesDirectory_; }

    // Loads the tint image once; it stays (drawing nothing) if the file is missing.
    void ShowTintOverlay();
    void HideTintOverlay();
    void SetTintColour(std::uint32_t argb) { tintColour_ = argb; }
    std::uint32_t GetTintColour() const { return tintColour_; }
    void DrawTintOverlay();

    platform::Platform* GetPlatform() const { return platform_; }
    platform::RenderDevice* GetDevice() const { return device_; }
    InputDevices* GetInputDevices() const { return inputDevices_.get(); }
    Cursor* GetCursor() const { return cursor_.get(); }
    Room* GetRoom() const { return room_.get(); }
    Character* GetPlayer() const { return player_.get(); }
    ScreenImage* GetBackBuffer() const { return backBuffer_.get(); }
    Sprite* GetSprite() const { return sprite_.get(); }
    GameFlags* GetFlags() const { return flags_.get(); }
    Inventory* GetInventory() const { return inventory_.get(); }
    SequencePlayer* GetSequencePlayer() const { return sequencePlayer_.get(); }
    SoundPlayer* GetSoundPlayer() const { return soundPlayer_.get(); }
    ScreenFader* GetFader() const { return fader_.get(); }
    TextDisplay* GetTextDisplay() const { return textDisplay_.get(); }
    ScriptRegistry* GetScriptRegistry() const { return scriptRegistry_.get(); }
    Texture* GetTintOverlay() const { return tintOverlay_.get(); }

private:
    bool InitInput();
    bool InitSound();
    bool InitPlayer(const std::string& profileFile);
    bool InitInventory();
    bool InitScripts();
    bool InitSequencePlayer();
    bool PlayOpeningSequence(const std::string& roomFile, std::int32_t camera, float x, float y);
    void RegisterCursorKinds();
    void HandlePlayerInput();

    // Declaration order follows ownership, not teardown: ~Game destroys explicitly.
    std::unique_ptr<InputDevices> inputDevices_;
    std::unique_ptr<Cursor> cursor_;
    platform::Platform* platform_;
    platform::RenderDevice* device_;
    std::unique_ptr<Room> room_;
    std::unique_ptr<Character> player_;
    std::unique_ptr<ScreenImage> backBuffer_;
    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<GameFlags> flags_;
    std::unique_ptr<Inventory> inventory_;
    std::unique_ptr<SequencePlayer> sequencePlayer_;
    std::unique_ptr<SoundPlayer> soundPlayer_;
    std::unique_ptr<ScreenFader> fader_;
    std::unique_ptr<TextDisplay> textDisplay_;
    std::unique_ptr<ScriptRegistry> scriptRegistry_;
    std::unique_ptr<Texture> tintOverlay_;
    std::uint32_t tintColour_ = kInitialTintColour;
    bool quitRequested_ = false;
    std::int32_t returnCamera_ = 0;
    std::optional<std::string> returnRoomFile_;
    std::int32_t returnX_ = 0;
    std::int32_t returnY_ = 0;
    std::filesystem::path savesDirectory_;
};
