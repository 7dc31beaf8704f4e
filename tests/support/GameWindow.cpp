/*
 * Finds the game's window and drives it by running xdotool commands, with screenshots as the only
 * way to see what the game did. Find records the window's id and its position and size once, and
 * later calls rely on them: Shoot cuts that rectangle out of the screen, and the commands for
 * focus use the id. WaitFor and the mouse moves repeat an action until a caller's test accepts a
 * picture, or they give up and return nothing.
 */
#include "support/GameWindow.h"

#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/ShellCommand.h"

namespace windowtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* kTitle = "Korvath By Merrow";
constexpr int kMouseAttempts = 5;

} // namespace

std::optional<GameWindow> GameWindow::Find(std::chrono::milliseconds timeout,
                                           const std::filesystem::path& shotDirectory)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        // The anchors make the title match as a whole, so a window that merely contains it is
        // passed over.
        std::istringstream ids(
            CaptureOutput(std::string("xdotool search --onlyvisible --name '^") + kTitle + "$' 2>/dev/null"));
        GameWindow window;
        // Takes the first id listed. With no match the output holds no word, the read fails, and
        // the search runs again after a pause.
        if (ids >> window.id_) {
            window.shotDirectory_ = shotDirectory;
            std::istringstream geometry(CaptureOutput("xdotool getwindowgeometry --shell " + window.id_));
            for (std::string line; std::getline(geometry, line);) {
                // Skips the name and reads the number after it, so "WIDTH=800" gives 800.
                const auto value = [&](const char* name) {
                    return std::atoi(line.c_str() + std::string(name).size());
                };
                if (line.rfind("X=", 0) == 0) window.left_ = value("X=");
                if (line.rfind("Y=", 0) == 0) window.top_ = value("Y=");
                if (line.rfind("WIDTH=", 0) == 0) window.width_ = value("WIDTH=");
                if (line.rfind("HEIGHT=", 0) == 0) window.height_ = value("HEIGHT=");
            }
            return window;
        }
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

void GameWindow::Focus() const
{
    RunCommand("xdotool windowfocus --sync " + id_);
}

std::optional<Screenshot> GameWindow::Shoot(const std::string& name) const
{
    return Screenshot::Take(shotDirectory_ / name, left_, top_, width_, height_);
}

std::optional<Screenshot> GameWindow::WaitFor(const ScreenTest& test, std::chrono::milliseconds timeout) const
{
    // The deadline is checked only between rounds, so a picture begun in time still counts if it
    // is finished late.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        std::optional<Screenshot> shot = Shoot("wait.png");
        if (shot && test(*shot)) return shot;
        std::this_thread::sleep_for(250ms);
    }
    return std::nullopt;
}

std::optional<Screenshot> GameWindow::MoveMouseTo(int x, int y, const ScreenTest& arrived) const
{
    // Passing through the corner itself makes the first leg zero, so the pointer goes straight to
    // the target.
    return MoveMouseVia(0, 0, x, y, arrived);
}

std::optional<Screenshot> GameWindow::MoveMouseVia(int viaX, int viaY, int x, int y, const ScreenTest& arrived) const
{
    for (int attempt = 0; attempt < kMouseAttempts; ++attempt) {
        Focus();
        // Six motions of 300 pixels up and left push the pointer against the corner from wherever
        // it was, which gives each attempt the same starting point.
        MoveMouseBy(-1800, -1800, 6);
        MoveMouseBy(viaX, viaY, 10);
        // The second leg is relative to the point in between, so both legs together add up to (x,
        // y).
        MoveMouseBy(x - viaX, y - viaY, 10);
        // Leaves the game time to draw the effect of the motion before the picture is taken.
        std::this_thread::sleep_for(700ms);
        std::optional<Screenshot> shot = Shoot("mouse.png");
        if (shot && arrived(*shot)) return shot;
    }
    return std::nullopt;
}

// Moves by (dx, dy) in total, spread over `steps` motions that add up exactly.
void GameWindow::MoveMouseBy(int dx, int dy, int steps) const
{
    for (int i = 0; i < steps; ++i) {
        // Each step is the difference of two rounded running totals, so rounding never builds up:
        // 10 pixels in 3 steps give 3, 3 and 4.
        const int stepX = dx * (i + 1) / steps - dx * i / steps;
        const int stepY = dy * (i + 1) / steps - dy * i / steps;
        // The double dash keeps xdotool from reading a negative distance as an option.
        RunCommand("xdotool mousemove_relative -- " + std::to_string(stepX) + " " + std::to_string(stepY));
        std::this_thread::sleep_for(30ms);
    }
}

void GameWindow::Click(int button) const
{
    RunCommand("xdotool click " + std::to_string(button));
}

void GameWindow::PressKey(const std::string& key) const
{
    RunCommand("xdotool key " + key);
}

} // namespace windowtest
