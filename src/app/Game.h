#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/StoryConstants.h"
#include "menus/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/RenderDevice.h"
#include "sequence/GameHost.h"
#include "sequence/GameServices.h"

class Autosave;
class Character;
class GamePause;
class CharacterAssets;
class Cursor;
class GameFlags;
class HintScreen;
class InputDevices;
class Inventory;
class LogScreen;
class OptionsScreen;
class OverlayScreen;
class Room;
class SavePicture;
class ScreenFader;
class ScreenImage;
class ScriptRegistry;
class SequencePlayer;
class SoundPlayer;
class Sprite;
class SystemKeys;
class TextDisplay;
class Texture;

// Owns every subsystem, wires them together, decides each frame who gets the mouse, draws the
// screen's layers in order and tears everything down in a fixed order. The services are built
// whole by the constructor; Init adds the panel, the scripts and the sequence player. It is the
// host of the objects it owns: they reach the room, the panel and the scripts through it.
class Game : public GameHost {
public:
    static constexpr std::uint32_t kInitialTintColour = 0xFF000000u;
    // Below the hidden panel's top edge, over its items once it is up.
    static constexpr std::int32_t kGamepadPanelY = 760;

    // The platform is borrowed; it must outlive the game.
    explicit Game(platform::Platform& platform);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs the start-up steps in order; false (and nothing after it made) when the platform has
    // no mouse to read.
    bool Init(const std::string& profileFile, const std::string& roomFile, std::int32_t camera, float x, float y);
    void Update();
    // Inside the device's scene.
    void Render();
    // The game's own keys (see SystemKeys) first; the room gets the rest.
    void OnKeyDown(int key, bool alt = false);
    void OnKeyUp(int key);
    // A window without the focus pauses the game; the autosave is written first where it can be.
    void OnFocusLost();
    void OnFocusGained();
    // The window is closing: the autosave is written where it can be, and the game ends.
    void OnClose();
    // Escape ends the program where no game is in progress (the main menu, its cards); in a game
    // it opens the pause menu instead.
    bool EscapeQuits() const;
    // A game is under way: a story room, or a screen of the menu room the panel led to.
    bool GameInProgress() const;
    bool IsPaused() const;
    // Where the player could save: in control in a story room whose panel offers Save.
    bool CanSave() const;
    // The cursor shown: no scene runs (whatever the pause menu shows meanwhile).
    bool PlayerInControl() const;
    // In control in a story room with its panel on: where the panel's Load works.
    bool InStoryWithPanel() const;
    // Writes the autosave where the player could save; true when the autosave then holds the
    // game as it is (written now, or nothing changed since it was).
    bool WriteAutosave() override;
    // The room the autosave was written in, as players call it; empty before one.
    std::string AutosaveRoomName() const;
    void OnSoundEvent();
    // The settings read at start, applied; changes are kept in `file` (none when empty).
    void UseSettings(const Settings& settings, std::filesystem::path file);
    // What the options screen chose: applied at once and kept.
    void ChangeSettings(const Settings& settings);
    Settings CurrentSettings() const;
    // While Space or a controller's shoulder button is held, with the cursor shown.
    bool HotSpotMarksShown() const;

    // The host's side: see GameHost.
    void SetCursorKind(std::int32_t kind) override;
    void RequestQuit() override { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    void MakeRoomChanges() override;
    std::optional<std::uint32_t> CurrentRoomId() const override;
    std::optional<GamePlace> CurrentPlace() const override;
    void SetFlag(std::int32_t key, std::int32_t value) override;
    void RefreshConditions() override;
    void ResetStory() override;
    bool CanWalk() const override;
    void RequestWalk(std::int32_t x, std::int32_t y) override;
    void SetInventoryEnabled(bool enabled) override;
    void SetSaveButtonEnabled(bool enabled) override;
    void SignalScripts(const SequenceCommand& command) override;
    void SetReturnPoint(const GamePlace& place) override { returnPoint_ = place; }
    // An empty place before any return point was set.
    GamePlace ReturnPoint() const override { return returnPoint_.value_or(GamePlace{}); }

    void SetReturnPoint(const std::string& roomFile, std::int32_t camera, std::int32_t x, std::int32_t y);
    // Empty before any return point was set.
    std::optional<std::string> ReturnRoomFile() const;

    // Where the four save slots live; empty means the working directory.
    void SetSavesDirectory(std::filesystem::path directory) { savesDirectory_ = std::move(directory); }
    const std::filesystem::path& SavesDirectory() const override { return savesDirectory_; }
    bool HasPlace(const std::string& roomFile, std::uint32_t camera) const override;

    // Loads the tint image once; it stays (drawing nothing) if the file is missing.
    void ShowTintOverlay() override;
    void HideTintOverlay() override;
    void SetTintColour(std::uint32_t argb) override { tintColour_ = argb; }
    bool TintPulses() const override { return tintPulses_; }
    std::uint32_t CountdownMs() const override { return countdownMs_; }

    // The screens over the frozen frame; one at a time, with the mouse and the keys while open.
    void OpenOverlay(Overlay overlay) override { OpenOverlay(overlay, {}); }
    // `closed` runs once the screen has closed (a menu that opened it may show itself again).
    void OpenOverlay(Overlay overlay, std::function<void()> closed);
    OverlayScreen* OpenScreen() const;
    // True once after Escape closed a screen: the Escape typed with it is spent.
    bool TakeEscape();
    std::uint32_t GetTintColour() const { return tintColour_; }
    void DrawTintOverlay();

    void TakeSavePicture() override;
    bool WriteSavePicture(const std::filesystem::path& file) const override;

    const GameServices& Services() const { return *services_; }
    GamePause* GetPause() const { return pause_.get(); }
    Autosave* GetAutosave() const { return autosave_.get(); }
    platform::Platform* GetPlatform() const { return &platform_; }
    platform::RenderDevice* GetDevice() const { return &device_; }
    InputDevices* GetInputDevices() const { return inputDevices_.get(); }
    Cursor* GetCursor() const { return cursor_.get(); }
    Room* GetRoom() const { return room_.get(); }
    Character* GetPlayer() const { return player_.get(); }
    CharacterAssets* GetCharacterAssets() const { return characterAssets_.get(); }
    ScreenImage* GetBackBuffer() const { return backBuffer_.get(); }
    Sprite* GetSprite() const { return sprite_.get(); }
    GameFlags* GetFlags() const { return flags_.get(); }
    Inventory* GetInventory() const { return inventory_.get(); }
    SequencePlayer* GetSequencePlayer() const { return sequencePlayer_.get(); }
    SoundPlayer* GetSoundPlayer() const { return soundPlayer_.get(); }
    ScreenFader* GetFader() const { return fader_.get(); }
    TextDisplay* GetTextDisplay() const { return textDisplay_.get(); }
    ScriptRegistry* GetScriptRegistry() const { return scriptRegistry_.get(); }
    SystemKeys* GetSystemKeys() const { return systemKeys_.get(); }
    Texture* GetTintOverlay() const { return tintShown_ ? tintOverlay_.get() : nullptr; }

private:
    bool InitInput();
    void InitPlayer(const std::string& profileFile);
    void InitInventory();
    void InitScripts();
    void InitSequencePlayer();
    void PlayOpeningSequence(const std::string& roomFile, std::int32_t camera, float x, float y);
    void RegisterCursorKinds();
    void TellScriptsFrame();
    void HandlePlayerInput();
    bool CursorOnScriptArea() const;
    void ToggleGamepadPanel();
    void ApplyPlaySettings(const Settings& settings);
    void UpdateOverlay();
    void CloseOverlayIfDone();
    void BuildServices();
    std::unique_ptr<Room> BuildRoom();
    // False when the change was refused and nothing changed.
    bool MakeRoomChange(const SequenceCommand& change);
    bool EnterRoom(const std::string& file, std::uint32_t camera, std::uint32_t x, std::uint32_t y);
    // Another camera of the room; the player stands under (x, y) unless the camera shows none.
    void SwitchCamera(std::uint32_t camera, std::uint32_t x, std::uint32_t y);
    void AutosaveIfDue();

    // A call that may run a list, on the stack: the room changes a list asks for meanwhile are
    // held, and made when the outermost such call returns (in the same frame, before the list
    // goes on), so no room is destroyed while one of its calls runs.
    class RoomCall {
    public:
        explicit RoomCall(Game& game);
        ~RoomCall();
        RoomCall(const RoomCall&) = delete;
        RoomCall& operator=(const RoomCall&) = delete;

    private:
        Game& game_;
    };

    // Declaration order follows ownership, not teardown: ~Game destroys explicitly. The game
    // clock comes first: every timer made after it reads it.
    std::unique_ptr<platform::GameClock> clock_;
    std::unique_ptr<InputDevices> inputDevices_;
    std::unique_ptr<Cursor> cursor_;
    platform::Platform& platform_;
    platform::RenderDevice& device_;
    std::unique_ptr<Room> room_;
    int roomCalls_ = 0;
    std::unique_ptr<CharacterAssets> characterAssets_;
    std::unique_ptr<Character> player_;
    std::unique_ptr<ScreenImage> backBuffer_;
    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<GameFlags> flags_;
    std::unique_ptr<Inventory> inventory_;
    std::unique_ptr<SequencePlayer> sequencePlayer_;
    std::unique_ptr<SoundPlayer> soundPlayer_;
    std::unique_ptr<SystemKeys> systemKeys_;
    std::unique_ptr<ScreenFader> fader_;
    std::unique_ptr<TextDisplay> textDisplay_;
    std::unique_ptr<ScriptRegistry> scriptRegistry_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<Autosave> autosave_;
    std::unique_ptr<GamePause> pause_;
    // A room change the autosave has not seen yet: written once the player has control again.
    bool autosaveDue_ = false;
    // A sound that ended while paused: the list waiting for it goes on once play resumes.
    bool soundEndedWhilePaused_ = false;
    std::unique_ptr<SavePicture> savePicture_;
    std::unique_ptr<Texture> tintOverlay_;
    std::unique_ptr<OptionsScreen> optionsScreen_;
    std::unique_ptr<HintScreen> hintScreen_;
    std::unique_ptr<LogScreen> logScreen_;
    OverlayScreen* overlay_ = nullptr;
    std::function<void()> overlayClosed_;
    bool escapeTaken_ = false;
    std::uint32_t countdownMs_ = story::kCountdownMs;
    bool tintShown_ = false;
    std::uint32_t tintColour_ = kInitialTintColour;
    bool tintPulses_ = true;
    bool quitRequested_ = false;
    std::optional<GamePlace> returnPoint_;
    std::optional<std::pair<std::int32_t, std::int32_t>> panelReturn_;
    std::filesystem::path savesDirectory_;
    // The cameras of each room file asked about; the data does not change while the game runs.
    mutable std::map<std::string, std::vector<std::uint32_t>> roomCameras_;
};
