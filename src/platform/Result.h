#pragma once

#include <cstdint>

namespace platform {

// Result codes in the convention the game's wrappers return: 0 for success, a negative
// 32-bit code for failure.
using Result = std::int32_t;

inline constexpr Result kOk = 0;
inline constexpr Result kFail = static_cast<Result>(0x80004005u);
inline constexpr Result kInvalidCall = static_cast<Result>(0x8876086Cu);
inline constexpr Result kNotFound = static_cast<Result>(0x80070002u);
inline constexpr Result kUnsupported = static_cast<Result>(0x80004001u);

inline constexpr bool Succeeded(Result r)
{
    return r >= 0;
}
inline constexpr bool Failed(Result r)
{
    return r < 0;
}

} // namespace platform
