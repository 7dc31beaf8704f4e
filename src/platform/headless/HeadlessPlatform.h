#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace platform {

class HeadlessRenderDevice;
class HeadlessSoundDevice;
class MouseAccumulator;

// No window: a manual clock (installed as the process clock while this object lives),
// scripted mouse and keys, a render device that keeps its state and draws nothing but
// surface copies, and sounds that "play" for their decoded length on the manual clock.
class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    RenderDevice& Device() override;
    SoundDevice& Sound() override;
    std::unique_ptr<MouseDevice> CreateMouse() override;
    // Sounds whose end the clock has passed queue their events first.
    bool PollEvent(Event* event) override;
    GamepadState ReadGamepad() override { return gamepad_.Take(); }
    bool IsFullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }

    HeadlessRenderDevice& HeadlessDevice();
    HeadlessSoundDevice& HeadlessSound();
    ManualClock& Clock() { return clock_; }
    // Moves the clock; sounds that end on the way queue their events.
    void AdvanceClock(Milliseconds ms);

    // Input script: motion accumulates until the game's next mouse read; a press shows at
    // that read even if released before it.
    void MoveMouse(std::int32_t dx, std::int32_t dy, std::int32_t dz = 0);
    void SetButton(int index, bool down);
    // Queues KeyDown; for Escape also the Char 27 that follows it, as the window does.
    void PressKey(int virtualKey);
    void TypeChar(int character);    // queues Char
    void ReleaseKey(int virtualKey); // queues KeyUp
    // The controller's input, shown at the game's next read as the window's would be.
    GamepadAccumulator& Gamepad() { return gamepad_; }
    void PushEvent(const Event& event);
    // Queues FocusLost/FocusGained on a change; while unfocused, mouse reads fail and the
    // device must be acquired again once focus is back.
    void SetFocused(bool focused);
    std::size_t PendingEvents() const { return events_.size(); }

private:
    void QueueEndedSounds();

    ManualClock clock_;
    std::unique_ptr<HeadlessRenderDevice> device_;
    std::unique_ptr<HeadlessSoundDevice> sound_;
    std::deque<Event> events_;
    std::shared_ptr<MouseAccumulator> mouse_;
    GamepadAccumulator gamepad_;
    bool fullscreen_ = false;
};

} // namespace platform
