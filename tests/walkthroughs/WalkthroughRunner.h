#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/SessionRecorder.h"
#include "app/Shell.h"
#include "menus/Settings.h"
#include "platform/headless/HeadlessPlatform.h"
#include "walkthroughs/WalkthroughScript.h"

class Game;

// Plays walkthroughs on the real game as the program runs it (the shell's loop on the headless
// platform), the clock stepped one frame at a time, the mouse and keys scripted.
class WalkthroughRunner {
public:
    // A recorded session counts its waits in these frames.
    static constexpr platform::Milliseconds kFrameMs = SessionRecorder::kReplayFrameMs;

    WalkthroughRunner();
    WalkthroughRunner(const WalkthroughRunner&) = delete;
    WalkthroughRunner& operator=(const WalkthroughRunner&) = delete;

    // Starts the game in its opening room, reading its files from the working directory, with
    // the player's default settings but for the text speed KORVATH_TEXT_SPEED names.
    void Start();
    static Settings PlayersSettings();
    // Runs the commands in order; false at the first that fails, with
    // "file:line: command: what was found" in *failure and, for a line of a played file,
    // " (played from b.walk:7, a.walk:3)" after it.
    bool Run(const WalkthroughScript& script, std::string* failure);

    Game* GetGame() const { return shell_.GetGame(); }
    // Called whenever a waitidle has found the game waiting for the player.
    void OnIdle(std::function<void(const Game&)> observer) { onIdle_ = std::move(observer); }
    // No action sequence runs, the player stands and the cursor is shown: the game waits for
    // the player.
    static bool IsIdle(const Game& game);
    std::uint64_t Frames() const { return frames_; }

private:
    bool Execute(const WalkthroughCommand& command, std::string* why);
    bool Frame(std::string* why);
    bool RunFor(std::uint32_t ms, std::string* why);
    bool MoveTo(std::int32_t x, std::int32_t y, std::string* why);
    bool Click(const WalkthroughCommand& command, std::string* why);
    bool PressKeys(const WalkthroughCommand& command, std::string* why);
    bool WaitIdle(std::uint32_t ms, std::string* why);
    // Until the line is up, for at most the command's time.
    bool WaitText(const WalkthroughCommand& command, std::string* why);
    bool ExpectFlag(const WalkthroughCommand& command, std::string* why) const;
    bool ExpectRoom(const WalkthroughCommand& command, std::string* why) const;
    bool ExpectText(const WalkthroughCommand& command, std::string* why) const;
    bool ExpectCursor(const WalkthroughCommand& command, std::string* why) const;
    bool ExpectPlayer(const WalkthroughCommand& command, std::string* why) const;
    bool ExpectPanel(const WalkthroughCommand& command, std::string* why) const;

    platform::HeadlessPlatform platform_;
    Shell shell_;
    std::uint64_t frames_ = 0;
    std::function<void(const Game&)> onIdle_;
};
