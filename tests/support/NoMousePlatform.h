/*
 * Wraps a headless platform and passes each call through to it, except that creating a mouse gives
 * null, so tests can run code as if no mouse were there.
 */
#pragma once

#include <memory>

#include "platform/headless/HeadlessPlatform.h"

namespace testhost {

// The headless platform with its mouse unplugged.
class NoMousePlatform final : public platform::Platform {
public:
    platform::RenderDevice& Device() override { return inner_.Device(); }
    platform::SoundDevice& Sound() override { return inner_.Sound(); }
    // Null is the answer the caller has to cope with here; the inner platform is not asked.
    std::unique_ptr<platform::MouseDevice> CreateMouse() override { return nullptr; }
    bool PollEvent(platform::Event* event) override { return inner_.PollEvent(event); }
    platform::GamepadState ReadGamepad() override { return inner_.ReadGamepad(); }
    bool IsFullscreen() const override { return inner_.IsFullscreen(); }
    void SetFullscreen(bool fullscreen) override { inner_.SetFullscreen(fullscreen); }

private:
    platform::HeadlessPlatform inner_;
};

} // namespace testhost
