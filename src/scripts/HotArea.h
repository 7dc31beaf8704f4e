#pragma once

#include <vector>

#include "platform/Rect.h"

// A screen rectangle a script tests the cursor against, for the hot-spot marks: a way out of
// the picture, or a thing to look at or use (a button, a pad, a machine, a slot).
struct HotArea {
    enum class Kind { Thing, Exit };

    platform::Rect rect; // all four bounds inside
    Kind kind = Kind::Thing;
};

using HotAreas = std::vector<HotArea>;
