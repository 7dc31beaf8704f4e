#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/RenderDevice.h"

class Cursor;

// Hands out the mouse as a Cursor. The platform stands in for the input system; without one
// no cursor can be made.
class InputDevices {
public:
    explicit InputDevices(platform::Platform* platform);
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Null when there is no input system. The game always asks for exclusive mode.
    std::unique_ptr<Cursor> CreateMouseCursor(platform::RenderDevice* device, bool exclusive);

private:
    platform::Platform* platform_;
};
