#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/MouseAccumulator.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

struct SDL_Window;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace platform {

class GlRenderDevice;
class SdlSoundDevice;

// The SDL window with its GL context, devices and event queue. Key-downs and key-ups arrive as
// virtual-key codes (Escape followed by its Char), key-downs with the Alt state; what a key
// does, full screen and screenshots included, is the game's to decide. The mouse is in
// relative mode while the window has the focus; the first game controller is read alongside.
class SdlWindow final : public Platform {
public:
    static core::Outcome<std::unique_ptr<SdlWindow>> Create(const SdlOptions& options);
    ~SdlWindow() override;

    RenderDevice& Device() override;
    SoundDevice& Sound() override;
    std::unique_ptr<MouseDevice> CreateMouse() override;
    bool PollEvent(Event* event) override;
    GamepadState ReadGamepad() override;
    bool IsFullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool fullscreen) override;

    SDL_Window* Window() const { return window_; }

private:
    SdlWindow() = default;
    bool Translate(const SDL_Event& sdlEvent, Event* event);
    void SetFocused(bool focused);
    // Keeps the first attached controller open, or none.
    void OpenFirstController();

    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderDevice> device_;
    std::unique_ptr<SdlSoundDevice> sound_;
    std::shared_ptr<MouseAccumulator> mouse_ = std::make_shared<MouseAccumulator>();
    std::deque<Event> pending_;
    std::uint32_t soundEventType_ = 0;
    bool fullscreen_ = false;
    bool controllerStarted_ = false;
    SDL_GameController* controller_ = nullptr;
    GamepadAccumulator gamepad_;
};

} // namespace platform
