#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "menus/PauseMenu.h"
#include "platform/Clock.h"

class Game;

// The game standing still: the pause menu Escape opens over the frozen frame, a screen over the
// game (options, hints, the log), or a dimmed "Paused" while the window has lost the focus. Either stops the game
// clock, so no timer of the story (the countdown included) runs on. The menu's entries act on the game.
class GamePause {
public:
    // Both borrowed; the clock is the game's own.
    GamePause(Game& game, platform::GameClock& clock);
    ~GamePause();
    GamePause(const GamePause&) = delete;
    GamePause& operator=(const GamePause&) = delete;

    bool IsPaused() const { return menuOpen_ || focusLost_ || screenOpen_; }
    bool IsMenuOpen() const { return menuOpen_; }
    const PauseMenu& Menu() const { return menu_; }
    // Whether no scene ran when the menu opened.
    bool PlayerHadControl() const { return playerHadControl_; }

    void OpenMenu();
    void CloseMenu();
    void SetFocused(bool focused);
    // A screen over the game (options, hints, the dialogue log) stops the clock as the menu does.
    void SetScreenOpen(bool open);
    // While the menu is open: Escape closes it (or backs out of a question), the menu's keys
    // move and choose. True when the key was the menu's.
    bool OnKeyDown(int key);
    // Once per frame while paused: the mouse over the menu.
    void Update();
    void Render();

private:
    void ShowEntries();
    void Choose(PauseMenu::Choice choice);
    // Quits (to the menu or altogether) at once when the autosave holds the game, else asks.
    void Quit(PauseMenu::Choice how);
    void QuitNow(PauseMenu::Choice how);
    void ApplyClock();

    Game& game_;
    platform::GameClock& clock_;
    PauseMenu menu_;
    bool menuOpen_ = false;
    bool focusLost_ = false;
    bool screenOpen_ = false;
    // How the game stood when the menu opened: the cursor comes back as it was.
    bool playerHadControl_ = false;
    std::int32_t cursorKind_ = 0;
    // The quit a question waits to have confirmed.
    std::optional<PauseMenu::Choice> pendingQuit_;
};
