/*
 * Runs a program as a child process for the window tests, using posix_spawn with its own working
 * directory, environment and stderr file. The process id carries the state: above zero there is a
 * child that has not been reaped, and -1 means there is none. Start sets it, and WaitForExit or
 * the destructor reaps the child.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace windowtest {
namespace {

// Under the sanitizers the window system's libraries (D-Bus, the GL driver) keep allocations
// until exit, which the leak check would report as the game's. Our own code is leak-checked by
// the headless tests; memory errors are still caught in the game.
std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> variables;
    std::string asanOptions;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "ASAN_OPTIONS=", 13) == 0)
            asanOptions = std::string(*variable + 13) + ":";
        else
            variables.emplace_back(*variable);
    // Caller options come first and the leak setting last, so it wins if both name it: "a=1"
    // becomes "a=1:detect_leaks=0".
    variables.push_back("ASAN_OPTIONS=" + asanOptions + "detect_leaks=0");
    return variables;
}

// The pointers reach into the given strings, which must outlive the spawn call and stay unchanged.
// The closing null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

GameProcess::~GameProcess()
{
    // The check matters, since kill with -1 would signal every process the user may signal. The
    // wait after the kill keeps a zombie from staying behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::Start(const std::string& binary, const std::filesystem::path& dataDirectory,
                        const std::vector<std::string>& args, const std::filesystem::path& errorsFile)
{
    if (pid_ > 0) return false;
    errorsFile_ = errorsFile;
    std::vector<std::string> argStrings = {binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory changes in the child before the file is opened and the binary is run, so
    // relative paths for either would be looked up in dataDirectory.
    posix_spawn_file_actions_addchdir_np(&actions, dataDirectory.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // After a failed spawn the id is unspecified, so it is reset to mean no child.
    if (rc != 0) pid_ = -1;
    return rc == 0;
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        // With WNOHANG a running child gives 0 and the loop goes on. The child is polled before
        // the clock is checked, so even a zero timeout notices one that has already ended.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A child ended by SIGKILL, signal 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Reached at once when there is no child, which includes a second call after the exit code was
    // handed out.
    return std::nullopt;
}

std::string GameProcess::Errors() const
{
    std::ifstream in(errorsFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace windowtest
