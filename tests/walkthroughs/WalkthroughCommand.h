#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class WalkthroughAction {
    Move,         // x, y
    Click,        // x, y, button
    Key,          // keys (one)
    Type,         // keys, one per character
    Wait,         // ms
    WaitIdle,     // ms: the most to wait
    WaitText,     // text, ms: the most to wait (lines last as long as the player's pace makes them)
    ExpectFlag,   // flagKey, flagValue (empty: absent)
    ExpectRoom,   // text: the room file; camera (empty: any)
    ExpectText,   // text
    ExpectCursor, // cursorKind
    ExpectPlayer, // x, y, tolerance
    ExpectPanel,  // items: the ids the panel shows, left to right
};

// One line of a walkthrough, with where it came from for messages.
struct WalkthroughCommand {
    WalkthroughAction action = WalkthroughAction::Wait;
    std::string file; // as named to the reader, or as a `play` line named it from its player's folder
    int line = 0;
    std::string source;     // the line as written, without its indentation
    std::string playedFrom; // "b.walk:7, a.walk:3": the `play` lines that led here, innermost first
    std::int32_t x = 0;
    std::int32_t y = 0;
    int button = 0; // 0 left, 1 right
    std::vector<int> keys;
    std::uint32_t ms = 0;
    std::int32_t flagKey = 0;
    std::optional<std::int32_t> flagValue;
    std::string text;
    std::optional<std::uint32_t> camera;
    std::int32_t cursorKind = 0;
    std::int32_t tolerance = 0;
    std::vector<std::int32_t> items;
};
