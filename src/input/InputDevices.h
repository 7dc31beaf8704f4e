#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/RenderDevice.h"

class Cursor;

// Hands out the mouse as a Cursor. The platform stands in for the input system.
class InputDevices {
public:
    explicit InputDevices(platform::Platform& platform);
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // The cursor has no mouse when the platform could not open one. The game always asks for
    // exclusive mode.
    std::unique_ptr<Cursor> CreateMouseCursor(platform::RenderDevice& device, bool exclusive);

private:
    platform::Platform& platform_;
};
