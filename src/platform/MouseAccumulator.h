#pragma once

#include <cstdint>
#include <memory>

#include "platform/MouseDevice.h"

namespace platform {

// Mouse input gathered between two reads of the game. A button pressed and released between
// reads is still reported down at the next read, so a quick click is never lost; motion made
// while the window is not focused is dropped, as it never reaches the game.
class MouseAccumulator {
public:
    void Move(std::int32_t dx, std::int32_t dy, std::int32_t dz = 0);
    void SetButton(int index, bool down);
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }
    std::uint64_t FocusLosses() const { return focusLosses_; }
    // The state since the previous take; motion and latched presses start again from zero.
    MouseState Take();

private:
    std::int32_t dx_ = 0, dy_ = 0, dz_ = 0;
    bool down_[4] = {false, false, false, false};
    bool pressedSinceTake_[4] = {false, false, false, false};
    bool focused_ = true;
    std::uint64_t focusLosses_ = 0;
};

// The mouse device over an accumulator. Reads fail until the device is acquired, and again
// after each focus loss until Acquire succeeds (which needs focus).
class AccumulatedMouse final : public MouseDevice {
public:
    explicit AccumulatedMouse(std::shared_ptr<MouseAccumulator> input)
        : input_(std::move(input))
    {}
    Result Acquire() override;
    Result Poll() override;
    Result GetState(MouseState* state) override;

private:
    std::shared_ptr<MouseAccumulator> input_;
    bool acquired_ = false;
    std::uint64_t acquiredAfterLosses_ = 0;
};

} // namespace platform
