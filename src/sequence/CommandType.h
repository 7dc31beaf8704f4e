#pragma once

#include <cstdint>
#include <string_view>

// The numbers are stored in room files and must not change. Numbers above 19 may still
// arrive from a file; the player ignores them.
enum class CommandType : std::uint32_t {
    FacePoint = 0, // p2, p3: screen point to face
    Wait = 1,      // p1: milliseconds; p5: skippable
    WalkTo = 2,    // p2, p3: screen point; p4 == 1: wait for arrival
    PlaySound = 3, // p1: sound number; p2 == 1: wait for the end; p5: skippable
    StopPlayer = 4,
    PlayAnimation = 5,  // p1: animation number
    PlacePlayer = 6,    // p1, p2: screen point
    SetFlag = 7,        // p1: key; p2: value
    ChangeRoom = 8,     // text: room file or ""; p1: camera; p2, p3: player's screen point
    FadeOut = 9,        // p1, p2, p3: colour; p4: milliseconds
    FadeIn = 10,        // p1, p2, p3: colour; p4: milliseconds
    ShowText = 11,      // text: the line; p1, p2, p3: colour
    SignalScripts = 12, // p1: room number; p2: camera number; the rest for the scripts
    SetCursor = 13,     // p1: cursor kind
    Quit = 14,
    DisableInventory = 15,
    EnableInventory = 16,
    HideSaveButton = 17,
    ShowSaveButton = 18,
    ClearFlags = 19,
};

struct CommandName {
    std::string_view name;
    CommandType type;
};

// Each type under its name, as the room sources write it.
inline constexpr CommandName kCommandNames[] = {
    {"FacePoint", CommandType::FacePoint},
    {"Wait", CommandType::Wait},
    {"WalkTo", CommandType::WalkTo},
    {"PlaySound", CommandType::PlaySound},
    {"StopPlayer", CommandType::StopPlayer},
    {"PlayAnimation", CommandType::PlayAnimation},
    {"PlacePlayer", CommandType::PlacePlayer},
    {"SetFlag", CommandType::SetFlag},
    {"ChangeRoom", CommandType::ChangeRoom},
    {"FadeOut", CommandType::FadeOut},
    {"FadeIn", CommandType::FadeIn},
    {"ShowText", CommandType::ShowText},
    {"SignalScripts", CommandType::SignalScripts},
    {"SetCursor", CommandType::SetCursor},
    {"Quit", CommandType::Quit},
    {"DisableInventory", CommandType::DisableInventory},
    {"EnableInventory", CommandType::EnableInventory},
    {"HideSaveButton", CommandType::HideSaveButton},
    {"ShowSaveButton", CommandType::ShowSaveButton},
    {"ClearFlags", CommandType::ClearFlags},
};
