#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/HeadlessMouse.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/headless/HeadlessSoundDevice.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform()
    : device_(std::make_unique<HeadlessRenderDevice>()), sound_(std::make_unique<HeadlessSoundDevice>()),
      mouse_(std::make_shared<HeadlessMouseScript>())
{
    SetClockSource(&clock_);
}

HeadlessPlatform::~HeadlessPlatform()
{
    SetClockSource(nullptr);
}

RenderDevice& HeadlessPlatform::Device() { return *device_; }
SoundDevice& HeadlessPlatform::Sound() { return *sound_; }
HeadlessRenderDevice& HeadlessPlatform::HeadlessDevice() { return *device_; }
HeadlessSoundDevice& HeadlessPlatform::HeadlessSound() { return *sound_; }

std::unique_ptr<MouseDevice> HeadlessPlatform::CreateMouse()
{
    return std::make_unique<HeadlessMouse>(mouse_);
}

void HeadlessPlatform::QueueEndedSounds()
{
    std::size_t ended = sound_->Update(clock_.Now());
    for (std::size_t i = 0; i < ended; ++i) events_.push_back({EventType::SoundEvent, 0});
}

bool HeadlessPlatform::PollEvent(Event* event)
{
    QueueEndedSounds();
    if (events_.empty()) return false;
    *event = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessPlatform::AdvanceClock(Milliseconds ms)
{
    clock_.Advance(ms);
    QueueEndedSounds();
}

void HeadlessPlatform::MoveMouse(std::int32_t dx, std::int32_t dy, std::int32_t dz)
{
    if (!mouse_->focused) return;
    mouse_->dx += dx;
    mouse_->dy += dy;
    mouse_->dz += dz;
}

void HeadlessPlatform::SetButton(int index, bool down)
{
    if (index >= 0 && index < 4) mouse_->buttons[index] = down;
}

void HeadlessPlatform::PressKey(int virtualKey)
{
    events_.push_back({EventType::KeyDown, virtualKey});
    if (virtualKey == kKeyEscape) events_.push_back({EventType::Char, kKeyEscape});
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
    if (mouse_->focused == focused) return;
    mouse_->focused = focused;
    if (!focused) {
        ++mouse_->focusLosses;
        mouse_->dx = mouse_->dy = mouse_->dz = 0;
    }
    events_.push_back({focused ? EventType::FocusGained : EventType::FocusLost, 0});
}

}  // namespace platform
