#pragma once

#include <cstdint>
#include <string_view>

// How long a line of text stays up and whether a click may end it: what the player chose.
struct LinePace {
    // Subtitlers' rates: 12 to 15 characters a second reads comfortably for most viewers, 17
    // is the quickest usual for adults, 10 leaves time for a slow reader or a second language.
    static constexpr std::uint32_t kSlowCps = 10;
    static constexpr std::uint32_t kNormalCps = 14;
    static constexpr std::uint32_t kFastCps = 17;

    std::uint32_t charactersPerSecond = kNormalCps;
    bool clickSkipsLines = true;

    bool operator==(const LinePace&) const = default;
    // The lists' own times and skips, as written: for a player no one told the player's pace.
    static constexpr LinePace AsWritten() { return LinePace{.charactersPerSecond = 0, .clickSkipsLines = false}; }
    // The time to read the line at this rate; characters, not bytes.
    std::uint32_t ReadingMs(std::string_view line) const;
};
