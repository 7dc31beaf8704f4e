#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace windowtest {

// The game binary running as a child process; killed when the object goes if it still runs.
class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess();

    // Starts `binary` with `args` in `dataDirectory`, its stderr written to `errorsFile`.
    bool Start(const std::string& binary, const std::filesystem::path& dataDirectory,
               const std::vector<std::string>& args, const std::filesystem::path& errorsFile);
    // The exit code (128 + signal when killed), or nothing while it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // What the game has written on stderr so far.
    std::string Errors() const;

private:
    pid_t pid_ = -1;
    std::filesystem::path errorsFile_;
};

} // namespace windowtest
