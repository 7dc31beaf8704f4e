/*
 * Takes the program from its arguments to its exit code. main parses the command line once and
 * either answers at once (an error, the help, the version) or hands over to Play. Play finds the
 * data directory, makes it the working directory, loads the settings, opens the window and runs
 * the shell, and a step that fails logs its reason and returns a failure code. PrintHelp and Play
 * look for the data through the same FindData, so the help shows the directory a game started with
 * the same arguments would use.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/SessionRecorder.h"
#include "app/Shell.h"
#include "menus/Settings.h"
#include "platform/Log.h"
#include "platform/UserDirectories.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

namespace fs = std::filesystem;

DataDirectory FindData(const CommandLine& line, const std::string& program)
{
    DataSearch search;
    search.option = line.data;
    // A variable set to nothing counts as unset, so the search gets no environment path from it.
    if (const char* variable = std::getenv("KORVATH_DATA"); variable != nullptr && variable[0] != '\0')
        search.environment = fs::path(variable);
    search.executable = platform::ExecutablePath(program);
    return FindDataDirectory(search);
}

std::string Shown(const fs::path& path)
{
    return path.empty() ? std::string("(none: neither XDG_DATA_HOME nor HOME is set)") : path.string();
}

// A failed data search doesn't stop the help: its error text stands where the directory would.
void PrintHelp(const CommandLine& line, const std::string& program)
{
    const DataDirectory data = FindData(line, program);
    std::cout << UsageText(fs::path(program).filename().string()) << "\nDirectories in use:\n"
              << "  data         " << (data.Found() ? data.directory.string() : data.error) << "\n"
              << "  saves        " << Shown(platform::SavesDirectory()) << "\n"
              << "  screenshots  " << Shown(platform::ScreenshotsDirectory()) << " (F12)\n"
              << "  settings     " << Shown(platform::SettingsFile()) << "\n"
              << "\nThe data directory is the first of: --data DIR, $KORVATH_DATA, the installed share/korvath,\n"
                 "the build tree's data. Saves and screenshots follow $XDG_DATA_HOME, the settings\n"
                 "$XDG_CONFIG_HOME.\n";
}

int Play(const CommandLine& line, const std::string& program)
{
    const DataDirectory data = FindData(line, program);
    if (!data.Found()) {
        platform::LogError(data.error);
        return kExitFailure;
    }
    // Named from where the player started the game, before the data directory becomes the
    // working directory.
    std::optional<SessionRecorder> recorder;
    if (line.record) recorder.emplace(fs::absolute(*line.record));
    // Every file of the world is named relative to the data directory.
    std::error_code ec;
    // With the error code passed in, a directory that can't be entered is reported below instead
    // of throwing.
    fs::current_path(data.directory, ec);
    if (ec) {
        platform::LogFileError(data.directory.string(), ec.message());
        return kExitFailure;
    }

    const std::filesystem::path settingsFile = platform::SettingsFile();
    const Settings settings = LoadSettings(settingsFile);
    // Without a choice on the command line, a saved fullscreen of true gives windowed false.
    platform::SdlOptions options;
    // The command line chooses for this run only; Alt+Enter's choice is kept.
    options.windowed = line.windowed.value_or(!settings.fullscreen);
    core::Outcome<std::unique_ptr<platform::Platform>> opened = platform::CreateSdlPlatform(options);
    if (!opened) {
        // Exiting 0 here would tell scripts the game ran; it never opened.
        platform::LogError("cannot open the game window: " + opened.Reason());
        return kExitFailure;
    }
    // The value may only be taken after the check above. The platform and the recorder are
    // declared before the shell, which gets plain pointers to both, so they are destroyed after
    // it.
    const std::unique_ptr<platform::Platform> platform = opened.TakeValue();

    Shell shell(platform.get());
    if (recorder) shell.Record(&*recorder);
    if (!shell.Start(platform::SavesDirectory(), settings, settingsFile)) {
        platform::LogError("cannot read the mouse");
        return kExitFailure;
    }
    // The code is kept across Shutdown, so the process exits with what Run returned.
    const int code = shell.Run();
    shell.Shutdown();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    // argc can be 0, and argv[0] is then null, hence the fixed name.
    const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "korvath";
    const CommandLine line = CommandLine::Parse(arguments);
    switch (line.action) {
        case CommandLine::Action::Error:
            platform::LogError(line.error);
            std::cerr << UsageText(program);
            return kExitUsage;
        // Passes argv[0] whole, not the shortened name, because the search for the executable
        // starts from it.
        case CommandLine::Action::Help: PrintHelp(line, argc > 0 ? argv[0] : program); return 0;
        case CommandLine::Action::Version: std::cout << "korvath " << GameVersion() << "\n"; return 0;
        case CommandLine::Action::Play: break;
    }
    return Play(line, argc > 0 ? argv[0] : program);
}
