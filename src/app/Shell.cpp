/*
 * Runs the game over the platform: Start prepares the device and the game, then Run calls Step
 * until quitPosted_ is set. Each step takes one waiting event, or updates and draws when none
 * waits. The quit event, Escape and the game's own request end the same way: Shutdown finishes the
 * recording and destroys the game, and PostQuit stops the loop. Shutdown leaves the pointers null,
 * so they are tested before use.
 */
#include "app/Shell.h"

#include "app/Game.h"
#include "app/SessionRecorder.h"
#include "platform/Clock.h"
#include "platform/Math.h"

namespace {

const char* const kProfileFile = "VEX Character Profile.x";
const char* const kOpeningRoomFile = "GUI.X";
constexpr std::int32_t kOpeningCamera = 1;
constexpr float kOpeningX = 297.0f;
constexpr float kOpeningY = 596.0f;
constexpr int kEscapeCharacter = 27;

} // namespace

Shell::Shell(platform::Platform* platform)
    : platform_(platform)
{}

Shell::~Shell()
{
    Shutdown();
}

bool Shell::Start(const std::filesystem::path& savesDirectory, const Settings& settings,
                  const std::filesystem::path& settingsFile)
{
    if (!platform_) return false;
    SetupFixedStates(settings);
    // The recorder measures later times from this moment, so it begins before the game is made. If
    // Init fails, game_ is null again and Shutdown does not finish the recording.
    if (recorder_) recorder_->Begin(platform::NowMs());
    game_ = std::make_unique<Game>(*platform_);
    game_->SetSavesDirectory(savesDirectory);
    // Without a mouse nobody can play; missing files only leave something undrawn.
    if (!game_->Init(kProfileFile, kOpeningRoomFile, kOpeningCamera, kOpeningX, kOpeningY)) {
        game_.reset();
        return false;
    }
    game_->UseSettings(settings, settingsFile);
    return true;
}

void Shell::SetupFixedStates(const Settings& settings)
{
    if (!platform_) return;
    using platform::RenderState;
    using platform::TransformKind;
    platform::RenderDevice& device = platform_->Device();
    device.SetTransform(TransformKind::World, platform::Matrix::Identity());
    device.SetTransform(TransformKind::View,
                        platform::MatrixLookAtLH({0.0f, 300.0f, -400.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    // Aspect 1.0 on a 4:3 buffer on purpose: every background was rendered with this projection.
    device.SetTransform(TransformKind::Projection,
                        platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
    device.SetRenderState(RenderState::Lighting, 0);
    device.SetRenderState(RenderState::MultisampleAntialias,
                          AntialiasWanted(settings.antialias, device.IsSoftwareRenderer()) ? 1 : 0);
}

int Shell::Run()
{
    while (Step()) {
    }
    return 0;
}

bool Shell::Step()
{
    if (quitPosted_) return false;
    platform::Event event;
    // A frame is made only when no event waits, so all the input queued up is handled before the
    // next update.
    if (platform_ && platform_->PollEvent(&event)) {
        HandleEvent(event);
    } else {
        UpdateFrame();
        RenderFrame();
    }
    return !quitPosted_;
}

void Shell::HandleEvent(const platform::Event& event)
{
    switch (event.type) {
        // OnClose has to come before Shutdown, which destroys the game.
        case platform::EventType::Quit:
            // The game keeps what it can before it goes.
            if (game_) game_->OnClose();
            Shutdown();
            PostQuit();
            break;
        case platform::EventType::KeyDown:
            if (recorder_ && game_) recorder_->OnKeyDown(event.key, event.alt, platform::NowMs());
            if (game_) game_->OnKeyDown(event.key, event.alt);
            break;
        case platform::EventType::KeyUp:
            if (game_) game_->OnKeyUp(event.key);
            break;
        case platform::EventType::Char:
            // In a game Escape has opened or closed the pause menu as a key already; an Escape
            // that closed a screen over the game is spent on it.
            if (event.key == kEscapeCharacter && (!game_ || (!game_->TakeEscape() && game_->EscapeQuits()))) {
                Shutdown();
                PostQuit();
            }
            break;
        case platform::EventType::SoundEvent:
            if (game_) game_->OnSoundEvent();
            break;
        case platform::EventType::FocusLost:
            if (game_) game_->OnFocusLost();
            break;
        case platform::EventType::FocusGained:
            if (game_) game_->OnFocusGained();
            break;
    }
}

void Shell::UpdateFrame()
{
    if (!game_) return;
    game_->Update();
    // Comes after Update, so that the recorder reads the cursor and the place this update left.
    if (recorder_) recorder_->AfterUpdate(*game_, platform::NowMs());
}

void Shell::RenderFrame()
{
    if (!platform_) return;
    platform::RenderDevice& device = platform_->Device();
    device.Clear(kClearColour, 1.0f);
    // A scene that did not begin must not be ended or presented; the loop simply tries again at a
    // later step.
    if (platform::Failed(device.BeginScene())) return;
    if (game_) {
        // The open scene is ended while the platform is still held, and the return keeps the
        // device from being used after Shutdown. This frame is never presented.
        if (game_->IsQuitRequested()) {
            device.EndScene();
            Shutdown();
            PostQuit();
            return;
        }
        game_->Render();
    }
    device.EndScene();
    device.Present();
}

void Shell::Shutdown()
{
    // The recording is finished while the game still exists. Clearing recorder_ and game_ makes a
    // second call harmless, such as the destructor's after a quit.
    if (recorder_ && game_) recorder_->Finish(platform::NowMs());
    recorder_ = nullptr;
    game_.reset();
    platform_ = nullptr;
}
