#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/MouseAccumulator.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class GlRenderDevice;
class SdlSoundDevice;

// The SDL window with its GL context, devices and event queue. Key-downs arrive as virtual-key
// codes (Escape followed by its Char); Alt+Enter toggles full screen and F12 saves a
// screenshot of the back buffer into the player's screenshots directory, both without reaching
// the game.
// The mouse is in relative mode while the window has the focus.
class SdlWindow final : public Platform {
public:
    static std::unique_ptr<SdlWindow> Create(const SdlOptions& options, std::string* error);
    ~SdlWindow() override;

    RenderDevice& Device() override;
    SoundDevice& Sound() override;
    std::unique_ptr<MouseDevice> CreateMouse() override;
    bool PollEvent(Event* event) override;

    SDL_Window* Window() const { return window_; }
    bool IsFullscreen() const { return fullscreen_; }
    void ToggleFullscreen();
    // Writes the back buffer as a PNG; false (after logging why) when it cannot.
    bool SaveScreenshot(const std::string& path);

private:
    SdlWindow() = default;
    bool Translate(const SDL_Event& sdlEvent, Event* event);
    void SetFocused(bool focused);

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
};

} // namespace platform
