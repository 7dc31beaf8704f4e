#pragma once

#include <cstdint>

// Numbers the game's folders share. Each one is written here and nowhere else.
namespace game {

// The screen every room file, image and click is measured on.
inline constexpr std::int32_t kScreenWidth = 1024;
inline constexpr std::int32_t kScreenHeight = 768;
// The top row of the inventory panel while it is sunk. The cursor on that row or above belongs
// to the room; below it, it raises the panel, so no room's hot spot reaches past it.
inline constexpr std::int32_t kPanelSunkTop = 750;

// Cursor kinds: the neutral pointer, the hot pointer of the menu screens, and from
// kFirstItemCursorKind on the item in hand (the kind is the item's id).
inline constexpr std::int32_t kNeutralCursorKind = 0;
inline constexpr std::int32_t kHotCursorKind = 10;
inline constexpr std::int32_t kFirstItemCursorKind = 11;
// The arrows of the regions that lead out of a picture.
inline constexpr std::uint32_t kFirstExitCursorKind = 1;
inline constexpr std::uint32_t kLastExitCursorKind = 8;

// Story flag 1 mirrors the cursor kind, so conditions can ask which item is in hand.
inline constexpr std::int32_t kCursorFlag = 1;

// The menu room: its file, its room number and the cameras of its screens.
inline constexpr const char* kMenuRoomFile = "GUI.X";
inline constexpr std::int32_t kMenuRoom = 9;
inline constexpr std::uint32_t kMenuLoadCamera = 4;
inline constexpr std::uint32_t kExitCamera = 5;
inline constexpr std::uint32_t kSaveCamera = 6;
inline constexpr std::uint32_t kLoadCamera = 7;
// The closing cards: executed, stranded with the power unit open, escaped through the mine.
inline constexpr std::uint32_t kExecutedCamera = 8;
inline constexpr std::uint32_t kStrandedCamera = 9;
inline constexpr std::uint32_t kEscapedCamera = 10;

// Fades into and out of the menu room, and the opening fade from black.
inline constexpr std::uint32_t kMenuFadeMs = 1000;
inline constexpr std::uint32_t kOpeningFadeMs = 2000;

} // namespace game
