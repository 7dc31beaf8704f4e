#pragma once

#include <memory>

#include "platform/Gamepad.h"
#include "platform/MouseDevice.h"
#include "platform/RenderDevice.h"
#include "platform/SoundDevice.h"

namespace platform {

// Virtual-key codes the game receives (the usual values: letters 65-90 whatever the shift
// state, digits 48-57, keypad 96-105).
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyF12 = 123;

enum class EventType {
    Quit,       // the window was closed
    KeyDown,    // key: a virtual-key code; alt: Alt was held
    KeyUp,      // key: a virtual-key code
    Char,       // key: the character typed (27 for Escape)
    SoundEvent, // some sound stream has an event waiting
    FocusGained,
    FocusLost,
};

struct Event {
    EventType type = EventType::Quit;
    int key = 0;
    bool alt = false;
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
    // The first game controller since the previous read; not connected when there is none.
    virtual GamepadState ReadGamepad() = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
};

} // namespace platform
