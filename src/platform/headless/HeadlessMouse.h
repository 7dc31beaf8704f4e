#pragma once

#include <cstdint>
#include <memory>

#include "platform/MouseDevice.h"

namespace platform {

// The scripted mouse the platform feeds and every headless mouse device reads. Motion made
// while the window is not focused is lost, as it would not reach the game.
struct HeadlessMouseScript {
    std::int32_t dx = 0, dy = 0, dz = 0;
    bool buttons[4] = {false, false, false, false};
    bool focused = true;
    std::uint64_t focusLosses = 0;  // a device acquired before the latest loss must re-acquire
};

// Reads fail until the device is acquired, and again after each focus loss until Acquire
// succeeds (which needs focus).
class HeadlessMouse final : public MouseDevice {
public:
    explicit HeadlessMouse(std::shared_ptr<HeadlessMouseScript> script) : script_(std::move(script)) {}
    Result Acquire() override;
    Result Poll() override;
    Result GetState(MouseState* state) override;

private:
    bool Acquired() const;

    std::shared_ptr<HeadlessMouseScript> script_;
    bool acquired_ = false;
    std::uint64_t acquiredAfterLosses_ = 0;
};

}  // namespace platform
