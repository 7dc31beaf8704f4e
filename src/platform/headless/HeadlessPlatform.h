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
    bool PollEvent(Event* event) override;

    HeadlessRenderDevice& HeadlessDevice();
    ManualClock& Clock() { return clock_; }
    // Moves the clock; sounds that end on the way queue their events.
    void AdvanceClock(Milliseconds ms);

    // Input script: motion and buttons accumulate until the game's next mouse read.
    void MoveMouse(std::int32_t dx, std::int32_t dy);
    void SetButton(int index, bool down);
    void PressKey(int virtualKey);                 // queues KeyDown
    void TypeChar(int character);                  // queues Char
    void PushEvent(const Event& event);
    void SetFocused(bool focused);                 // unfocused: mouse reads fail

private:
    ManualClock clock_;
    std::unique_ptr<HeadlessRenderDevice> device_;
    std::unique_ptr<HeadlessSoundDevice> sound_;
    std::deque<Event> events_;
    struct MouseScript;
    std::shared_ptr<MouseScript> mouse_;
};

}  // namespace platform
