#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/Screenshot.h"

namespace windowtest {

// The game's window on the X display, driven with xdotool. Coordinates are window pixels.
class GameWindow {
public:
    using ScreenTest = std::function<bool(const Screenshot&)>;

    // Waits up to `timeout` for the game's visible window; its screenshots go to `shotDirectory`.
    static std::optional<GameWindow> Find(std::chrono::milliseconds timeout,
                                          const std::filesystem::path& shotDirectory);

    int Left() const { return left_; }
    int Top() const { return top_; }
    void Focus() const;
    // The window's area of the screen, kept as `name` in the shot directory.
    std::optional<Screenshot> Shoot(const std::string& name) const;
    // Screenshots every quarter second until one passes `test`; nothing after `timeout`.
    std::optional<Screenshot> WaitFor(const ScreenTest& test, std::chrono::milliseconds timeout) const;
    // The game reads relative mouse motion, so the pointer is pinned at the top-left corner and
    // moved from there in small steps. Tries again (a slow machine may lose the first motion)
    // until a screenshot passes `arrived` and returns it; nothing when none did.
    std::optional<Screenshot> MoveMouseTo(int x, int y, const ScreenTest& arrived) const;
    // The same, passing (viaX, viaY) on the way: a panel that rises under the pointer must be
    // entered from below.
    std::optional<Screenshot> MoveMouseVia(int viaX, int viaY, int x, int y, const ScreenTest& arrived) const;
    void Click(int button = 1) const;
    // `key` as xdotool names it ("Escape", "space", "F5").
    void PressKey(const std::string& key) const;

private:
    void MoveMouseBy(int dx, int dy, int steps) const;

    std::string id_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::filesystem::path shotDirectory_;
};

} // namespace windowtest
