#pragma once

#include <functional>
#include <string>
#include <vector>

#include "RoomCommand.h"

// Turns a readable command into its record:
//   FacePoint X Y | Wait MS [skippable] | WalkTo X Y [wait] | PlaySound ID [wait] [skippable]
//   StopPlayer | PlayAnimation N | PlacePlayer X Y | SetFlag FLAG VALUE
//   ChangeRoom "FILE" CAMERA X Y (FILE "" switches camera) | FadeOut R G B MS | FadeIn R G B MS
//   ShowText "TEXT" R G B | SignalScripts ROOM CAMERA [P3 [P4]] | SetCursor KIND | Quit
//   DisableInventory | EnableInventory | HideSaveButton | ShowSaveButton | ClearFlags
// FLAG is a story flag's name and VALUE a number or one of the flag's words (FlagResolver);
// KIND a number or the item in hand by its name.
// A point "X Y" may instead be written "floor X Z": the floor point seen through the camera
// the command is meant for (for ChangeRoom, the target room's camera).
class CommandParser {
public:
    // Screen pixel of a floor point seen by a camera of a room ("" = the room being built).
    using FloorToScreen = std::function<bool(const std::string& room, std::uint32_t camera, float x, float z, int* sx,
                                             int* sy, std::string* error)>;

    CommandParser(std::string roomFile, std::uint32_t camera, FloorToScreen floorToScreen);

    bool Parse(const std::string& line, RoomCommand* command, std::string* error) const;

    // How long a line needs on screen to be read: 15 characters a second, never under 3 s.
    static std::uint32_t ReadingTime(const std::string& text);
    // A line followed by a wait keeps it on screen at least its reading time.
    static void LengthenReadingWaits(std::vector<RoomCommand>* commands);

private:
    std::string roomFile_;
    std::uint32_t camera_;
    FloorToScreen floorToScreen_;
};
