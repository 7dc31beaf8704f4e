#pragma once

#include <cstdint>

#include "platform/Result.h"

namespace platform {

// Relative motion since the previous read and four buttons (high bit 0x80 set when down).
struct MouseState {
    std::int32_t dx = 0, dy = 0, dz = 0;
    std::uint8_t buttons[4] = {0, 0, 0, 0};
};

// The mouse as a device read once per frame. Reads fail while the game window is not
// focused; Acquire takes the device back after focus returns.
class MouseDevice {
public:
    virtual ~MouseDevice() = default;
    virtual Result Acquire() = 0;
    virtual Result Poll() = 0;
    virtual Result GetState(MouseState* state) = 0;
};

} // namespace platform
