// Plays the game headless from New Game and searches every story state it can reach for dead
// ends, game-over-only states, cursors that never come back, crashes and saves that do not load
// as they were saved; each finding is written as a walkthrough from the main menu. --start
// begins the search where a walkthrough from the main menu leaves the game, so that a short
// run reaches the late story too.
//
//   story_explorer [--start FILE.walk] [--seconds N] [--jobs N] [--max-depth N] [--most-waiting N]
//                  [--out DIR] [--graph FILE]
//
// Exits with 1 when it found a dead end or a fault, 2 on a usage error.
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "explorer/Coordinator.h"
#include "explorer/ExplorerReport.h"
#include "explorer/ForkExplorer.h"
#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"

namespace {

struct Arguments {
    Coordinator::Options options;
    std::filesystem::path out = "explorer-findings";
    std::filesystem::path graph; // none when empty
    std::filesystem::path start; // New Game when empty
};

ExplorerAction StartAction(const std::filesystem::path& start)
{
    if (start.empty()) return {ExplorerAction::Kind::Click, "New Game", ForkExplorer::kNewGame};
    return {ExplorerAction::Kind::Click, "from " + start.filename().string(),
            "play \"" + start.string() + "\"\nwaitidle 300000\n"};
}

bool Parse(int argc, char** argv, Arguments* arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (name == "--seconds")
            arguments->options.seconds = std::atof(value);
        else if (name == "--jobs")
            arguments->options.jobs = std::max(1, std::atoi(value));
        else if (name == "--max-depth")
            arguments->options.maxDepth = static_cast<std::size_t>(std::max(1, std::atoi(value)));
        else if (name == "--most-waiting")
            arguments->options.mostWaiting = static_cast<std::size_t>(std::max(1, std::atoi(value)));
        else if (name == "--out")
            arguments->out = value;
        else if (name == "--graph")
            arguments->graph = value;
        else if (name == "--start")
            arguments->start = value;
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!Parse(argc, argv, &arguments)) {
        std::fprintf(stderr,
                     "usage: story_explorer [--start FILE.walk] [--seconds N] [--jobs N] [--max-depth N] "
                     "[--most-waiting N] [--out DIR] [--graph FILE]\n");
        return 2;
    }
    arguments.out = std::filesystem::absolute(arguments.out);
    if (!arguments.graph.empty()) arguments.graph = std::filesystem::absolute(arguments.graph);
    // Absolute before the scratch world becomes the working directory.
    if (!arguments.start.empty()) arguments.start = std::filesystem::absolute(arguments.start);
    ScratchWorld world;
    std::string error;
    if (!world.Create(ScratchWorld::BuiltWorld(), &error)) {
        std::fprintf(stderr, "story_explorer: %s\n", error.c_str());
        return 1;
    }
    const std::string address = "korvath-story-explorer-" + std::to_string(::getpid());
    Coordinator coordinator(arguments.options);
    if (!coordinator.Listen(address)) {
        std::fprintf(stderr, "story_explorer: cannot listen at %s: %s\n", address.c_str(), std::strerror(errno));
        return 1;
    }
    // The processes that wait in states outlive their parents: this one reaps them.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::fflush(nullptr);
    const pid_t first = ::fork();
    if (first == 0) {
        WalkthroughRunner runner;
        ForkExplorer explorer(runner, address, arguments.options.jobs, StartAction(arguments.start));
        std::fflush(nullptr);
        ::_exit(explorer.Run());
    }
    coordinator.Serve(first);
    const ExplorerReport report(coordinator, arguments.out);
    if (!arguments.graph.empty()) report.WriteGraph(arguments.graph);
    return report.Print() ? 0 : 1;
}
