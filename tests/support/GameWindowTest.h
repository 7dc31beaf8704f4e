#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gfx/TestFiles.h"
#include "support/GameProcess.h"
#include "support/GameWindow.h"

namespace windowtest {

// Runs the real game binary, windowed, on a scratch directory the test fills with data; the
// player's saves go to "xdg/korvath/saves" in it. Skipped without an X display (run under
// xvfb-run).
class GameWindowTest : public testing::Test {
protected:
    void SetUp() override;

    std::filesystem::path SavesDirectory() const { return directory_.Path() / "xdg" / "korvath" / "saves"; }
    // Starts the game and waits for its window, which gets the keyboard; false (and a failure
    // naming what the game wrote on stderr) when no window appears.
    bool Launch(const std::vector<std::string>& args = {});
    // Presses Escape until the game ends; a slow machine may not have given the window the
    // keyboard yet, and the first Escape that arrives ends the game. The exit code, if it ended.
    std::optional<int> QuitWithEscape();
    std::string Errors() const { return game_.Errors(); }
    // The faces the world builder copies into a world, for tests whose pictures show text.
    void WriteFont() const { testfiles::WriteGameFont(directory_.Path()); }

    testfiles::ScratchDirectory directory_;
    GameProcess game_;
    std::optional<GameWindow> window_;

private:
    // The game takes a directory as its world when the world builder's list of files is there:
    // the list names what the test wrote.
    void ListWorld() const;

    std::string binary_;
};

} // namespace windowtest
