/*
 * Sums motion and latches presses as events arrive, then hands them over and clears them in Take.
 * AccumulatedMouse guards those reads: Acquire records the accumulator's focus-loss count, and
 * Poll compares it before GetState may take anything.
 */
#include "platform/MouseAccumulator.h"

namespace platform {
namespace {

// The codes a mouse read reports when the device is not acquired, or was taken by another window.
constexpr Result kNotAcquired = static_cast<Result>(0x8007000Cu);
constexpr Result kInputLost = static_cast<Result>(0x8007001Eu);

} // namespace

void MouseAccumulator::Move(std::int32_t dx, std::int32_t dy, std::int32_t dz)
{
    if (!focused_) return;
    dx_ += dx;
    dy_ += dy;
    dz_ += dz;
}

void MouseAccumulator::SetButton(int index, bool down)
{
    if (index < 0 || index >= 4) return;
    if (down && focused_) pressedSinceTake_[index] = true;
    // The held state is stored even without focus; only the latch above depends on it.
    down_[index] = down;
}

void MouseAccumulator::SetFocused(bool focused)
{
    // Repeated notices must not count as new losses, or a valid acquisition would be dropped.
    if (focused_ == focused) return;
    focused_ = focused;
    if (focused) return;
    ++focusLosses_;
    dx_ = dy_ = dz_ = 0;
    for (int i = 0; i < 4; ++i)
        down_[i] = pressedSinceTake_[i] = false;
}

MouseState MouseAccumulator::Take()
{
    MouseState state;
    state.dx = dx_;
    state.dy = dy_;
    state.dz = dz_;
    for (int i = 0; i < 4; ++i) {
        state.buttons[i] = down_[i] || pressedSinceTake_[i] ? 0x80 : 0;
        pressedSinceTake_[i] = false;
    }
    dx_ = dy_ = dz_ = 0;
    return state;
}

Result AccumulatedMouse::Acquire()
{
    if (!input_->Focused()) return kInputLost;
    acquired_ = true;
    acquiredAfterLosses_ = input_->FocusLosses();
    return kOk;
}

Result AccumulatedMouse::Poll()
{
    if (!acquired_) return kNotAcquired;
    // Comparing counts catches a loss even when focus has already returned, so the caller must
    // acquire again.
    if (acquiredAfterLosses_ != input_->FocusLosses() || !input_->Focused()) return kInputLost;
    return kOk;
}

Result AccumulatedMouse::GetState(MouseState* state)
{
    Result polled = Poll();
    if (Failed(polled)) return polled;
    // Checked before Take, so a null argument does not discard the gathered input.
    if (!state) return kInvalidCall;
    *state = input_->Take();
    return kOk;
}

} // namespace platform
