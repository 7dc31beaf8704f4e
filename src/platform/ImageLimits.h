#pragma once

#include <cstdint>

#include "core/Outcome.h"

namespace platform {

// The largest picture any decoder makes: wider than every texture and screen the game has, and
// small enough (256 MB as 32-bit pixels) that a damaged header cannot make us ask for more.
inline constexpr std::uint64_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 26;

// Refuses a declared size of nothing, past the limit, or more pixels than the rest of the file
// can hold at the format's best packing (`mostPixels`). Called before any pixel memory is taken.
core::Status CheckDeclaredSize(const char* format, std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels);
// The same answer without the reason, for decoders that cannot make strings where they check.
bool DeclaredSizeFits(std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels);

} // namespace platform
