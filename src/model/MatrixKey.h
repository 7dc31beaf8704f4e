#pragma once

#include <cstdint>

#include "platform/Math.h"

// A frame's local transform at a moment of a clip (milliseconds from the clip's start).
struct MatrixKey {
    std::uint32_t time = 0;
    platform::Matrix matrix;
};
