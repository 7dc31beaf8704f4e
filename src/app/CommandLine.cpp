/*
 * Turns the argument list into one CommandLine value and supplies the version and usage texts.
 * Parse walks the list once, left to right, filling in the result as it goes, and stops at the
 * first argument it can't accept. The action starts as Play, and an error replaces whatever was
 * set before it.
 */
#include "app/CommandLine.h"

#ifndef KORVATH_VERSION
#error "the build passes KORVATH_VERSION"
#endif

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    const auto fail = [&](std::string error) {
        line.action = Action::Error;
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
        } else if (argument == "--version") {
            // Help outranks Version in either order: --version --help ends as Help through the
            // plain assignment above, --help --version through this test.
            if (line.action != Action::Help) line.action = Action::Version;
        } else if (argument == "--windowed") {
            line.windowed = true;
        } else if (argument == "--fullscreen") {
            line.windowed = false;
        } else if (argument == "--data") {
            if (i + 1 >= arguments.size()) return fail("--data needs a directory");
            // The value is taken whatever it looks like: --data --windowed names a directory
            // called --windowed.
            line.data = arguments[++i];
        } else if (argument.starts_with("--data=")) {
            line.data = argument.substr(7);
        } else if (argument == "--record") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return fail("--record needs a file");
            line.record = arguments[++i];
        } else if (argument.starts_with("--record=")) {
            // The prefix alone is nine characters, so a length of 9 means nothing follows the
            // equals sign.
            if (argument.size() == 9) return fail("--record needs a file");
            line.record = argument.substr(9);
        } else {
            return fail("unknown option " + argument);
        }
        // Catches an empty directory from both spellings, --data "" and --data=.
        if (line.data && line.data->empty()) return fail("--data needs a directory");
    }
    return line;
}

const char* GameVersion()
{
    return KORVATH_VERSION;
}

std::string UsageText(const std::string& program)
{
    return "Usage: " + program +
           " [OPTION]...\n"
           "Plays Korvath.\n"
           "\n"
           "  --fullscreen  cover the whole screen (the default; Alt+Enter toggles)\n"
           "  --windowed    play in a 1024x768 window\n"
           "  --data DIR    take the game's data from DIR\n"
           "  --record FILE write the session as a walkthrough to FILE (walkthrough_tests plays it)\n"
           "  --help        show this and the directories in use, then quit\n"
           "  --version     show the version, then quit\n";
}
