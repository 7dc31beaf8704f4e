/*
 * Serves mouse reads from a shared script and ties acquisition to a count of focus losses. Acquire
 * remembers the count; a later loss makes the two differ, so Poll and GetState fail until Acquire
 * succeeds again.
 */
#include "platform/headless/HeadlessMouse.h"

namespace platform {

// DirectInput-like codes: not acquired, and input lost to another window.
constexpr Result kNotAcquired = static_cast<Result>(0x8007000Cu);
constexpr Result kInputLost = static_cast<Result>(0x8007001Eu);

bool HeadlessMouse::Acquired() const
{
    return acquired_ && acquiredAfterLosses_ == script_->focusLosses;
}

Result HeadlessMouse::Acquire()
{
    if (!script_->focused) return kInputLost;
    acquired_ = true;
    acquiredAfterLosses_ = script_->focusLosses;
    return kOk;
}

Result HeadlessMouse::Poll()
{
    if (!Acquired()) return acquired_ ? kInputLost : kNotAcquired;
    return kOk;
}

Result HeadlessMouse::GetState(MouseState* state)
{
    Result polled = Poll();
    if (Failed(polled)) return polled;
    if (!state) return kInvalidCall;
    *state = MouseState{};
    state->dx = script_->dx;
    state->dy = script_->dy;
    state->dz = script_->dz;
    for (int i = 0; i < 4; ++i) state->buttons[i] = script_->buttons[i] ? 0x80 : 0;
    // Motion is relative, so one read uses it up for every device on this script; buttons are
    // levels and stay.
    script_->dx = script_->dy = script_->dz = 0;
    return kOk;
}

}  // namespace platform
