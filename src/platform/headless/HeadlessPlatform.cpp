/*
 * Runs the game's platform interface from scripted input, a manual clock and a single event queue.
 * Input calls and ended sounds add events at the back and PollEvent takes them from the front, so
 * they arrive in the order they were queued. Mouse motion and buttons skip the queue and go to a
 * shared accumulator.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/MouseAccumulator.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/headless/HeadlessSoundDevice.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform()
    : device_(std::make_unique<HeadlessRenderDevice>()),
      sound_(std::make_unique<HeadlessSoundDevice>()),
      mouse_(std::make_shared<MouseAccumulator>())
{
    // The process clock now points at a member of this object, so the destructor must unset it,
    // and two such objects must not overlap in life.
    SetClockSource(&clock_);
}

HeadlessPlatform::~HeadlessPlatform()
{
    SetClockSource(nullptr);
}

RenderDevice& HeadlessPlatform::Device()
{
    return *device_;
}
SoundDevice& HeadlessPlatform::Sound()
{
    return *sound_;
}
HeadlessRenderDevice& HeadlessPlatform::HeadlessDevice()
{
    return *device_;
}
HeadlessSoundDevice& HeadlessPlatform::HeadlessSound()
{
    return *sound_;
}

std::unique_ptr<MouseDevice> HeadlessPlatform::CreateMouse()
{
    return std::make_unique<AccumulatedMouse>(mouse_);
}

void HeadlessPlatform::QueueEndedSounds()
{
    std::size_t ended = sound_->Update(clock_.Now());
    // One event for each ended sound, with 0 as its value, so the event does not tell which sound
    // it was.
    for (std::size_t i = 0; i < ended; ++i)
        events_.push_back({EventType::SoundEvent, 0});
}

bool HeadlessPlatform::PollEvent(Event* event)
{
    // Comes before the empty check, so a sound that has just ended is delivered by this same call.
    QueueEndedSounds();
    if (events_.empty()) return false;
    *event = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessPlatform::AdvanceClock(Milliseconds ms)
{
    clock_.Advance(ms);
    // Queued at once so that a sound's end stands ahead of input scripted after the advance.
    QueueEndedSounds();
}

void HeadlessPlatform::MoveMouse(std::int32_t dx, std::int32_t dy, std::int32_t dz)
{
    mouse_->Move(dx, dy, dz);
}

void HeadlessPlatform::SetButton(int index, bool down)
{
    mouse_->SetButton(index, down);
}

void HeadlessPlatform::PressKey(int virtualKey)
{
    events_.push_back({EventType::KeyDown, virtualKey});
    if (virtualKey == kKeyEscape) events_.push_back({EventType::Char, kKeyEscape});
}

void HeadlessPlatform::ReleaseKey(int virtualKey)
{
    events_.push_back({EventType::KeyUp, virtualKey});
}

void HeadlessPlatform::TypeChar(int character)
{
    events_.push_back({EventType::Char, character});
}

void HeadlessPlatform::PushEvent(const Event& event)
{
    events_.push_back(event);
}

void HeadlessPlatform::SetFocused(bool focused)
{
    // An unchanged state queues nothing: calling twice with false gives one FocusLost.
    if (mouse_->Focused() == focused) return;
    mouse_->SetFocused(focused);
    events_.push_back({focused ? EventType::FocusGained : EventType::FocusLost, 0});
}

} // namespace platform
