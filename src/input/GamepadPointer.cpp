/*
 * Turns the stick's lean and the time since the last read into whole pixels. Move must be called
 * on idle reads too, as those reset the ramp and the carried fractions.
 */
#include "input/GamepadPointer.h"

#include <algorithm>
#include <cmath>

namespace {

// 0 inside the dead zone, rising to 1 at full lean.
float Lean(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length <= GamepadPointer::kDeadZone) return 0.0f;
    // A length of 0.6 gives 0.4 / 0.8 = 0.5.
    return std::min((length - GamepadPointer::kDeadZone) / (1.0f - GamepadPointer::kDeadZone), 1.0f);
}

} // namespace

GamepadPointer::Motion GamepadPointer::Move(const platform::GamepadState& state, platform::Milliseconds now)
{
    // The first call has no earlier time to measure from, so its step is 0.
    const platform::Milliseconds step = started_ ? std::min(now - last_, kLongestStepMs) : 0;
    started_ = true;
    last_ = now;
    const float lean = state.connected ? Lean(state.leftX, state.leftY) : 0.0f;
    if (lean == 0.0f) {
        leaning_ = false;
        restX_ = restY_ = 0.0f;
        return {};
    }
    if (!leaning_) {
        leaning_ = true;
        leanStart_ = now;
    }
    const float ramp = std::min(static_cast<float>(now - leanStart_) / kRampMs, 1.0f);
    const float speed = (kStartSpeed + (kTopSpeed - kStartSpeed) * ramp) * lean * lean;
    const float length = std::sqrt(state.leftX * state.leftX + state.leftY * state.leftY);
    const float seconds = static_cast<float>(step) / 1000.0f;
    restX_ += state.leftX / length * speed * seconds;
    restY_ += state.leftY / length * speed * seconds;
    Motion motion{static_cast<std::int32_t>(restX_), static_cast<std::int32_t>(restY_)};
    // Keeps what the cast cut off: 4.4 pixels report 4 and carry 0.4, so slow motion still adds
    // up.
    restX_ -= static_cast<float>(motion.dx);
    restY_ -= static_cast<float>(motion.dy);
    return motion;
}
