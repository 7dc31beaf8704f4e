#pragma once

#include <filesystem>
#include <memory>

#include "menus/Settings.h"
#include "platform/Platform.h"

class Game;
class SessionRecorder;

// The program's frame loop over the platform: events are handled first; whenever none waits,
// one update and one rendered frame run. Quits on window close (the game autosaves first), on
// Escape typed where no game is in progress (in a game it is the pause menu's key), or when the
// game asks to at the start of a frame.
class Shell {
public:
    static constexpr std::uint32_t kClearColour = 0xFF0000FFu;

    // The platform is borrowed and must outlive the shell's use of it (until Shutdown).
    explicit Shell(platform::Platform* platform);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Sets the fixed device states and creates and initialises the game with the opening room.
    // The save slots go to `savesDirectory` (the working directory when empty); the settings
    // are applied and their changes kept in `settingsFile` (not kept when empty). False, with
    // no game, when the platform has no mouse.
    bool Start(const std::filesystem::path& savesDirectory = {}, const Settings& settings = {},
               const std::filesystem::path& settingsFile = {});
    // Runs until quit; returns the exit code.
    int Run();
    // One turn of the loop: one event if one waits, else an update and a frame. False once the
    // loop has ended.
    bool Step();

    void SetupFixedStates(const Settings& settings);
    void UpdateFrame();
    void RenderFrame();
    void HandleEvent(const platform::Event& event);
    // Destroys the game and lets go of the platform; a second call does nothing.
    void Shutdown();

    // Borrowed until Shutdown; set before Start to record from the first frame.
    void Record(SessionRecorder* recorder) { recorder_ = recorder; }

    bool IsRunning() const { return !quitPosted_; }
    Game* GetGame() const { return game_.get(); }

private:
    void PostQuit() { quitPosted_ = true; }

    platform::Platform* platform_;
    std::unique_ptr<Game> game_;
    SessionRecorder* recorder_ = nullptr;
    bool quitPosted_ = false;
};
