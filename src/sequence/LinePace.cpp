#include "sequence/LinePace.h"

std::uint32_t LinePace::ReadingMs(std::string_view line) const
{
    std::uint32_t characters = 0;
    for (const char c : line) {
        // Continuation bytes of UTF-8 belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++characters;
    }
    if (charactersPerSecond == 0) return 0;
    return characters * 1000u / charactersPerSecond;
}
