#pragma once

#include <memory>

#include "platform/MouseDevice.h"
#include "platform/RenderDevice.h"
#include "platform/SoundDevice.h"

namespace platform {

// Virtual-key codes the game receives (the usual values: letters 65-90 whatever the shift
// state, digits 48-57, keypad 96-105).
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyDelete = 46;

enum class EventType {
    Quit,       // the window was closed
    KeyDown,    // key: a virtual-key code
    Char,       // key: the character typed (27 for Escape)
    SoundEvent, // some sound stream has an event waiting
    FocusGained,
    FocusLost,
};

struct Event {
    EventType type = EventType::Quit;
    int key = 0;
};

// The window, its event queue and the devices behind it.
class Platform {
public:
    virtual ~Platform() = default;
    virtual RenderDevice& Device() = 0;
    virtual SoundDevice& Sound() = 0;
    // Null when the mouse cannot be opened.
    virtual std::unique_ptr<MouseDevice> CreateMouse() = 0;
    // Takes the next waiting event without blocking; false when the queue is empty.
    virtual bool PollEvent(Event* event) = 0;
};

} // namespace platform
