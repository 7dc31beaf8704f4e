#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the player asked for on the command line.
struct CommandLine {
    enum class Action { Play, Help, Version, Error };

    Action action = Action::Play;
    std::optional<bool> windowed; // unset: the default, full screen
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> record; // the walkthrough file to write the session to
    std::string error;                           // for Action::Error: what was wrong, one line

    // argv[0] is the program; the last of --windowed and --fullscreen wins.
    static CommandLine Parse(const std::vector<std::string>& arguments);
};

// Exit codes: a usage error is 2, a start that failed 1.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailure = 1;

const char* GameVersion();
// The options, one a line, for --help and after a usage error.
std::string UsageText(const std::string& program);
