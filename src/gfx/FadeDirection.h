#pragma once

#include <cstdint>

enum class FadeDirection : std::int32_t {
    None = 0,
    ToClear = 1,  // alpha falls to 0
    ToOpaque = 2, // alpha rises to 255
};
