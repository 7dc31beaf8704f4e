/*
 * Prepares the environment, starts the game in the scratch directory and ends it again for tests
 * on a real window. SetUp must come first because it fills in the binary's path and sets the
 * variables the child inherits. Launch then lists the test's files, starts the process and looks
 * for its window, which QuitWithEscape needs.
 */
#include "support/GameWindowTest.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace windowtest {

using namespace std::chrono_literals;

void GameWindowTest::SetUp()
{
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    const char* binaryDir = std::getenv("KORVATH_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    binary_ = std::string(binaryDir) + "/src/app/korvath";
    ASSERT_EQ(access(binary_.c_str(), X_OK), 0) << binary_;
    // Saves, screenshots and settings go to the scratch directory, never to the tester's home.
    setenv("XDG_DATA_HOME", (directory_.Path() / "xdg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (directory_.Path() / "config").c_str(), 1);
    unsetenv("KORVATH_DATA");
}

void GameWindowTest::ListWorld() const
{
    // Rewritten on each launch, so files added later are listed only by the next one. Names
    // starting with a dot are left out, which also keeps this list from naming itself.
    std::ofstream manifest(directory_.Path() / ".worldbuild-files");
    for (const auto& entry : std::filesystem::directory_iterator(directory_.Path())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name[0] != '.') manifest << name << "\n";
    }
}

bool GameWindowTest::Launch(const std::vector<std::string>& args)
{
    ListWorld();
    std::vector<std::string> all = {"--windowed", "--data", directory_.Path().string()};
    all.insert(all.end(), args.begin(), args.end());
    if (!game_.Start(binary_, directory_.Path(), all, directory_.Path() / "stderr.txt")) {
        ADD_FAILURE() << "cannot start " << binary_;
        return false;
    }
    window_ = GameWindow::Find(30s, directory_.Path());
    if (!window_) {
        ADD_FAILURE() << "no game window; stderr:\n" << Errors();
        return false;
    }
    window_->Focus();
    return true;
}

std::optional<int> GameWindowTest::QuitWithEscape()
{
    std::optional<int> code;
    // Ten tries of up to three seconds each bound the wait to about half a minute, and without a
    // window no key is sent.
    for (int attempt = 0; attempt < 10 && !code && window_; ++attempt) {
        window_->Focus();
        window_->PressKey("Escape");
        code = game_.WaitForExit(3s);
    }
    return code;
}

} // namespace windowtest
