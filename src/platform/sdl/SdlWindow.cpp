/*
 * Owns the SDL window, the GL context, the render device, sound and input, and turns SDL's events
 * into the game's. Create starts these parts in order of dependence; if one that is required
 * fails, the destructor undoes what was begun. PollEvent passes SDL events through Translate,
 * where some become game events and others just update the mouse, gamepad, sound or window state.
 * One SDL event can yield two game events, so results go through pending_.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/SdlSoundDevice.h"

namespace platform {
namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// SDL numbers the middle button before the right one, so its number minus one would swap the two.
int MouseButtonIndex(std::uint8_t button)
{
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        default: return -1;
    }
}

// Both shoulder buttons share one index. Translate ignores a button that gives -1.
int GamepadButtonIndex(std::uint8_t button)
{
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::A);
        case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::B);
        case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(GamepadButton::Shoulder);
        default: return -1;
    }
}

// SDL falls back to drawing off screen when no display answers, and the game would play on
// where nobody sees it: unless the player names a driver, only those that show a window are
// tried. Wayland is left out where it has no runtime directory to look in (its library then
// complains on stderr besides our line). True when the choice is ours.
bool ChooseDisplayDrivers()
{
    // An empty variable counts as unset. The result also picks the error text in Create: for a
    // driver the player named, SDL's own message is shown.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && asked[0] != '\0') return false;
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, runtime != nullptr && runtime[0] != '\0' ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    return true;
}

// With DISPLAY set to :0 the text is: no usable display (the X display ":0" cannot be opened).
std::string NoUsableDisplay()
{
    const char* display = SDL_getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return "no usable display (DISPLAY is not set)";
    return std::string("no usable display (the X display \"") + display + "\" cannot be opened)";
}

} // namespace

core::Outcome<std::unique_ptr<SdlWindow>> SdlWindow::Create(const SdlOptions& options)
{
    // Each failure return below destroys this half-built window, and the destructor undoes the
    // steps whose flag or pointer is set.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const bool ourDrivers = ChooseDisplayDrivers();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = ourDrivers ? NoUsableDisplay() : std::string("SDL: ") + SDL_GetError();
        // What the failed start had opened already (its D-Bus connection) is closed too.
        SDL_Quit();
        return core::Fail(std::move(why));
    }
    // From here on the destructor calls SDL_Quit. The failure branch above calls it directly
    // because this flag is still false there.
    window->sdlStarted_ = true;
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);

    // Created hidden and shown after any switch to full screen, so the small window is not seen
    // first.
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window->window_) return core::Fail(std::string("cannot create the window: ") + SDL_GetError());
    if (!options.windowed) window->SetFullscreen(true);
    // Without a controller subsystem the game still plays with the mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        window->controllerStarted_ = true;
        window->OpenFirstController();
    }
    SDL_ShowWindow(window->window_);
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return core::Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    // The query needs a current context, which SDL_GL_CreateContext has just provided. The version
    // is major * 10 + minor: 31 fails the test and is printed as 3.1.
    if (epoxy_gl_version() < 33)
        return core::Fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                          std::to_string(epoxy_gl_version() % 10));
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    core::Outcome<std::unique_ptr<GlRenderDevice>> device = GlRenderDevice::Create(window->window_, options.vsync);
    if (!device) return core::Fail(device.Reason());
    window->device_ = device.TakeValue();
    window->ttfStarted_ = TTF_Init() == 0;
    // A failed text start is logged and the window still comes up, unlike a missing context or
    // render device.
    if (!window->ttfStarted_) LogError(std::string("no text: ") + TTF_GetError());
    // Registered before the sound device is made, because its reports are posted with this type.
    window->soundEventType_ = SDL_RegisterEvents(1);
    window->sound_ = std::make_unique<SdlSoundDevice>(window->soundEventType_);
    SDL_ShowCursor(SDL_DISABLE);
    window->SetFocused(true);
    return window;
}

// The order follows what depends on what: sound ends while SDL still runs, the render device while
// its context exists, the context before its window, and SDL last.
SdlWindow::~SdlWindow()
{
    sound_.reset();
    if (device_) device_->ContextLost();
    device_.reset();
    if (ttfStarted_) TTF_Quit();
    if (context_) SDL_GL_DeleteContext(context_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (controllerStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// Create returns a window only after device_ and sound_ are set, so Device and Sound can
// dereference them unchecked. The references end with the window.
RenderDevice& SdlWindow::Device()
{
    return *device_;
}
SoundDevice& SdlWindow::Sound()
{
    return *sound_;
}

// The new device is given the same mouse_ that Translate feeds with motion, wheel and buttons.
std::unique_ptr<MouseDevice> SdlWindow::CreateMouse()
{
    return std::make_unique<AccumulatedMouse>(mouse_);
}

bool SdlWindow::PollEvent(Event* event)
{
    SDL_Event sdlEvent;
    // An SDL event that yields no game event does not end the loop, so a false result means SDL's
    // queue is drained and nothing is pending.
    while (pending_.empty() && SDL_PollEvent(&sdlEvent)) {
        Event translated;
        // Put at the front because Translate may have queued a follow-up already: for Escape the
        // Char is in pending_ by now, and the KeyDown must come out before it.
        if (Translate(sdlEvent, &translated)) pending_.push_front(translated);
    }
    if (pending_.empty()) return false;
    *event = pending_.front();
    pending_.pop_front();
    return true;
}

namespace {

// After these events the window may not show what was last drawn, so Translate marks it stale.
bool WindowPixelsLost(Uint8 windowEvent)
{
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return true;
        default: return false;
    }
}

} // namespace

// True means that event has been filled. False covers ignored events as well as those already
// applied to the mouse, gamepad, render device or sound.
bool SdlWindow::Translate(const SDL_Event& e, Event* event)
{
    switch (e.type) {
        case SDL_QUIT: *event = {EventType::Quit, 0}; return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // A report of the state the mouse already has gives the game no event and does not
                // switch the mouse mode again.
                if (gained == mouse_->Focused()) return false;
                SetFocused(gained);
                *event = {gained ? EventType::FocusGained : EventType::FocusLost, 0};
                return true;
            }
            if (device_ && WindowPixelsLost(e.window.event)) device_->MarkWindowStale();
            return false;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // A held Alt+Enter would flip the screen back and forth.
            if (alt && e.key.repeat && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return false;
            int virtualKey = VirtualKeyFromSdl(key);
            if (virtualKey == 0) return false;
            *event = {EventType::KeyDown, virtualKey, alt};
            // The game quits on the character Escape types, after its key-down.
            if (virtualKey == kKeyEscape) pending_.push_back({EventType::Char, kKeyEscape});
            return true;
        }
        case SDL_KEYUP: {
            const int virtualKey = VirtualKeyFromSdl(e.key.keysym.sym);
            if (virtualKey == 0) return false;
            *event = {EventType::KeyUp, virtualKey};
            return true;
        }
        // A removal can bring in another connected controller; an addition changes nothing while
        // the current one is attached.
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: OpenFirstController(); return false;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                gamepad_.SetLeftAxis(e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY, e.caxis.value);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const int button = GamepadButtonIndex(e.cbutton.button); button >= 0)
                gamepad_.SetButton(static_cast<GamepadButton>(button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return false;
        case SDL_MOUSEMOTION: mouse_->Move(e.motion.xrel, e.motion.yrel); return false;
        // Two steps up give 240, one step down gives -120.
        case SDL_MOUSEWHEEL: mouse_->Move(0, 0, e.wheel.y * 120); return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_->SetButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return false;
        default:
            // The type is assigned at run time, so it cannot be a case label. A finished decode
            // may start streams but gives the game no event.
            if (e.type == soundEventType_ && sound_ && e.user.code == SdlSoundDevice::kDecodedReport) {
                sound_->StartDecoded();
                return false;
            }
            if (e.type == soundEventType_ && sound_) {
                auto playId = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.user.data1));
                // By the time the game sees the SoundEvent, the stream's own queue already holds
                // its complete event for GetEvent.
                if (!sound_->FinishChannel(e.user.code, playId)) return false;
                *event = {EventType::SoundEvent, 0};
                return true;
            }
            return false;
    }
}

// Relative mode captures the pointer and reports motion without screen edges stopping it; losing
// focus releases it to the desktop.
void SdlWindow::SetFocused(bool focused)
{
    mouse_->SetFocused(focused);
    SDL_SetRelativeMouseMode(focused ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::OpenFirstController()
{
    // A controller that is still attached is kept. Otherwise its handle is closed before the
    // search, which stops at the first one that opens.
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_)) return;
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    gamepad_.SetConnected(false);
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    gamepad_.SetConnected(controller_ != nullptr);
}

GamepadState SdlWindow::ReadGamepad()
{
    return gamepad_.Take();
}

void SdlWindow::SetFullscreen(bool fullscreen)
{
    if (fullscreen == fullscreen_) return;
    fullscreen_ = fullscreen;
    if (fullscreen_) {
        // Without a window manager nobody acts on the full-screen request: SDL then reports the
        // screen's size while the window keeps its own. Placing the window over the whole
        // display first makes both agree; a window manager takes over from there.
        SDL_Rect screen;
        // A negative index means SDL could not name the display, and display 0 is used. Without
        // bounds, just the full-screen request below is made.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) == 0) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // The size is set before the position because centring uses it: on a 1920x1080 display, x
        // = (1920 - 1024) / 2 = 448 and y = (1080 - 768) / 2 = 156.
        SDL_SetWindowSize(window_, kWindowWidth, kWindowHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

} // namespace platform
