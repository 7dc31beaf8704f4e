#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Gamepad.h"

// Turns the left stick into cursor motion. Nothing moves inside the dead zone, so a stick that
// rests a little off centre leaves the cursor alone; past it the speed grows with the lean
// (squared, for fine aiming) and with how long the stick has leaned, so a short push places
// the cursor on a small thing and a long one crosses the screen in about a second.
class GamepadPointer {
public:
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kStartSpeed = 250.0f; // pixels a second at full lean, at first
    static constexpr float kTopSpeed = 1100.0f;  // once leaned for kRampMs
    static constexpr platform::Milliseconds kRampMs = 700;
    // A frame that took longer (a load) moves the cursor no further than this one would.
    static constexpr platform::Milliseconds kLongestStepMs = 100;

    struct Motion {
        std::int32_t dx = 0, dy = 0;
    };

    // The motion since the previous read at `now`.
    Motion Move(const platform::GamepadState& state, platform::Milliseconds now);

private:
    bool leaning_ = false;
    bool started_ = false;
    platform::Milliseconds leanStart_ = 0;
    platform::Milliseconds last_ = 0;
    float restX_ = 0.0f, restY_ = 0.0f; // fractions of a pixel carried to the next read
};
