#pragma once

#include <string>
#include <string_view>

namespace story {

// What players call each room, for the save slots: the file names are the developers' words.
struct RoomName {
    std::string_view file;
    std::string_view name;
};

inline constexpr RoomName kRoomNames[] = {
    {"Marlo Room.x", "Marlo's room"},
    {"Mine.x", "The old mine"},
    {"Corridor.x", "The hallway"},
    {"Conversation.x", "The dark hall"},
    {"Teleport Centre.x", "Teleportation centre"},
    {"Korvath Chamber.x", "Waiting lounge"},
    {"Korvath.x", "Execution zone"},
    {"End Sequence.x", "The old mine"},
};

// A room without a name of its own (a new one) shows its file name without the extension.
inline std::string RoomNameOf(std::string_view file)
{
    for (const RoomName& room : kRoomNames)
        if (room.file == file) return std::string(room.name);
    const std::size_t dot = file.rfind('.');
    return std::string(file.substr(0, dot));
}

} // namespace story
