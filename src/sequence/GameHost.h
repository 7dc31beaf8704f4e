#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/StoryConstants.h"

struct SequenceCommand;

// A place in the game: a room file, one of its cameras and a screen point (the player's).
struct GamePlace {
    std::string roomFile;
    std::int32_t camera = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// What the game's objects may ask of the game: the sequence player, the items, the panel's
// buttons, the menu screens, the save game and the event scripts call this, never the game
// itself. Calls meant for the current room go to it when there is one and do nothing when
// there is none.
class GameHost {
public:
    virtual ~GameHost() = default;

    // Nothing happens when the kind is already current; otherwise story flag 1 records it.
    virtual void SetCursorKind(std::int32_t kind) = 0;
    virtual void RequestQuit() = 0;

    // Makes the room changes the sequence player holds (SequencePlayer::TakeRoomChange), each
    // followed by RoomChanged. Asked only while no call of the game runs.
    virtual void MakeRoomChanges() = 0;
    // The current room's number; empty without a room or before its file was read.
    virtual std::optional<std::uint32_t> CurrentRoomId() const = 0;
    // The current room's file and camera and the player's screen point; empty without a room,
    // a room header or a current camera.
    virtual std::optional<GamePlace> CurrentPlace() const = 0;

    // Sets (or adds) a story flag, then re-evaluates every condition.
    virtual void SetFlag(std::int32_t key, std::int32_t value) = 0;
    // Re-evaluates the conditions after the flags changed behind the room's back.
    virtual void RefreshConditions() = 0;
    // Every story flag was cleared: a story begins again. Nothing stays in hand (flag 1 stays
    // absent) and every script forgets its puzzles' progress.
    virtual void ResetStory() = 0;

    // Whether the current camera has a walk map to ask for walks.
    virtual bool CanWalk() const = 0;
    // Sends the player towards the screen point, around the camera's obstacles.
    virtual void RequestWalk(std::int32_t x, std::int32_t y) = 0;

    virtual void SetInventoryEnabled(bool enabled) = 0;
    virtual void SetSaveButtonEnabled(bool enabled) = 0;

    // The full-screen tint over the room; its colour's alpha sets its strength.
    virtual void ShowTintOverlay() = 0;
    virtual void HideTintOverlay() = 0;
    virtual void SetTintColour(std::uint32_t argb) = 0;
    // False when the player asked for a steady tint: some eyes take no swelling light.
    virtual bool TintPulses() const { return true; }
    // The execution zone's time: the story's three minutes unless the player chose the calmer six.
    virtual std::uint32_t CountdownMs() const { return story::kCountdownMs; }

    // A screen drawn over the frozen frame (options, hints, the dialogue log); it gives the
    // game back when closed.
    enum class Overlay { Options, Hints, Log };
    virtual void OpenOverlay(Overlay) {}

    // Hands a SignalScripts command to the scripts of its (room, camera).
    virtual void SignalScripts(const SequenceCommand& command) = 0;

    // Where the menu's way back leads; an empty file and zeros before one was recorded.
    virtual void SetReturnPoint(const GamePlace& place) = 0;
    virtual GamePlace ReturnPoint() const = 0;

    // Whether the game's data has that room file with that camera: a saved game naming another
    // place cannot be loaded.
    virtual bool HasPlace(const std::string& roomFile, std::uint32_t camera) const = 0;

    // Where the save slots live; empty means the working directory.
    virtual const std::filesystem::path& SavesDirectory() const = 0;

    // Writes the autosave where the player could save now; true when it then holds the game as
    // it is. Leaving for the menu room writes it: the quit screen's Quit ends the game there.
    virtual bool WriteAutosave() { return false; }

    // The picture a saved game keeps beside its slot: taken from the next frame's room, before
    // the save screen covers it.
    virtual void TakeSavePicture() {}
    // Writes the picture taken last as that PNG file; false (the file removed, so an older
    // picture tells no lie) when there is none or it could not be written.
    virtual bool WriteSavePicture(const std::filesystem::path& file) const
    {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return false;
    }
};
