/*
 * Explores a running game by forking it, so that a state reached once can be left in many ways
 * without being played again. Run plays the start and reports it; Wait then holds the process at
 * its state until told to expand, replay or exit. Explore forks a child for an action and Try
 * plays it there, so the waiting game itself stays put. A child that reaches a new state detaches
 * and becomes another waiting process. Try and Replay connect anew after their fork, so their
 * requests do not mix with the parent's.
 */
#include "explorer/ForkExplorer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string.h>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/Game.h"
#include "explorer/ActionFinder.h"
#include "explorer/StoryState.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace {

// These words are read back by KindFrom in Coordinator.cpp.
const char* KindName(StateKind kind)
{
    switch (kind) {
        case StateKind::Escaped: return "escaped";
        case StateKind::Lost: return "lost";
        case StateKind::Menu: return "menu";
        case StateKind::Playing: break;
    }
    return "playing";
}

} // namespace

const char* const ForkExplorer::kNewGame = "waitidle 5000\nclick 512 360\nwaitidle 300000\n";

ForkExplorer::ForkExplorer(WalkthroughRunner& runner, std::string address, int jobs, ExplorerAction start)
    : runner_(runner),
      address_(std::move(address)),
      jobs_(jobs),
      start_(std::move(start))
{}

int ForkExplorer::Run()
{
    if (!link_.Connect(address_)) return kBroken;
    runner_.Start();
    std::string why;
    std::size_t state = 0;
    if (!Play(start_, &why)) {
        std::fprintf(stderr, "story_explorer: %s failed: %s\n", start_.label.c_str(), why.c_str());
        return kBroken;
    }
    if (ReportState("", start_.label, start_.commands, &state)) Wait(state);
    return kExplored;
}

void ForkExplorer::Wait(std::size_t state)
{
    // After an "expand" or "replay" the process goes back to waiting, which lets it serve as an
    // anchor for later replays; a closed connection ends it like "exit".
    for (std::vector<std::string> order; link_.Receive(&order) && !order.empty() && order[0] != "exit";)
        if (order[0] == "expand")
            Explore(state);
        else if (order[0] == "replay" && order.size() == 3)
            Replay(state, std::stoul(order[1]), order[2]);
}

// True only in the grandchild; the caller's own process gets false, also when the first fork
// fails.
bool ForkExplorer::Detach()
{
    // Unflushed output would be copied by fork and could appear twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
        return false;
    }
    // The child forks again and ends, so the waiting one is nobody's child to wait for.
    if (::fork() != 0) ::_exit(0);
    return true;
}

void ForkExplorer::Replay(std::size_t from, std::size_t state, const std::string& commands)
{
    if (!Detach()) return;
    if (!link_.Connect(address_)) ::_exit(kBroken);
    // Sent before the turn is asked for, so the coordinator knows which state is concerned if this
    // process ends early.
    link_.Send({"replaying", std::to_string(state)});
    const std::vector<std::string> answer = link_.Ask({"run"});
    if (answer.empty() || answer[0] != "go") ::_exit(kRefused);
    const std::filesystem::path saves = "saves-" + std::to_string(::getpid());
    std::filesystem::create_directories(saves);
    // The way may hold a save-and-load action, so the replay gets a saves folder of its own.
    runner_.GetGame()->SetSavesDirectory(saves);
    const ExplorerAction way{ExplorerAction::Kind::Click, "replay", commands};
    std::string why;
    const bool played = Play(way, &why);
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
    if (!played) {
        Report("a replay failed", from, way, why);
        ::_exit(kExplored);
    }
    // The answer is the first order Wait receives: "expand" when the key matches, "exit" when not.
    link_.Send({"replayed", std::to_string(state), StoryState::Read(*runner_.GetGame()).key});
    Wait(state);
    ::_exit(kExplored);
}

bool ForkExplorer::Play(const ExplorerAction& action, std::string* why)
{
    WalkthroughScript script;
    if (!script.Parse(action.commands, "explorer", why)) return false;
    return runner_.Run(script, why);
}

bool ForkExplorer::ReportState(const std::string& parent, const std::string& label, const std::string& commands,
                               std::size_t* state)
{
    const StoryState read = StoryState::Read(*runner_.GetGame());
    const std::vector<std::string> answer =
        link_.Ask({"report", parent, label, commands, read.key, KindName(read.kind), read.expectations});
    if (answer.size() != 2) return false;
    *state = std::stoul(answer[1]);
    return answer[0] == "new";
}

void ForkExplorer::Report(const std::string& what, std::size_t state, const ExplorerAction& action,
                          const std::string& detail)
{
    link_.Send({"finding", what, std::to_string(state), action.label, action.commands, detail});
}

void ForkExplorer::Explore(std::size_t state)
{
    const Game& game = *runner_.GetGame();
    const std::vector<ExplorerAction> actions = ActionFinder::Find(game, StoryState::Read(game));
    std::map<pid_t, std::size_t> running;
    bool complete = true;
    const auto reap = [&] {
        int status = 0;
        const pid_t pid = ::wait(&status);
        const auto found = running.find(pid);
        if (found == running.end()) return;
        // A crash becomes a finding and still counts as a tried action; a child that exits with
        // anything but kExplored leaves the state not fully explored.
        if (WIFSIGNALED(status))
            Report("the game crashed", state, actions[found->second], strsignal(WTERMSIG(status)));
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != kExplored)
            complete = false;
        running.erase(found);
    };
    // A second child only while the machine has room for it; past the deadline none at all.
    const auto spare = [&] {
        // One child is allowed without asking, so an expansion cannot stall; with 2 jobs the
        // second needs a yes and a third waits for reap.
        if (running.empty()) return true;
        if (static_cast<int>(running.size()) >= jobs_) return false;
        const std::vector<std::string> answer = link_.Ask({"spare"});
        return !answer.empty() && answer[0] == "yes";
    };
    for (std::size_t i = 0; i < actions.size() && complete; ++i) {
        while (!spare())
            reap();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        // _exit leaves out the exit handlers and static destructors copied from the parent.
        if (pid == 0) ::_exit(Try(state, actions[i]));
        if (pid < 0) {
            complete = false;
            continue;
        }
        running.emplace(pid, i);
    }
    while (!running.empty())
        reap();
    // Sent after the last child is reaped. Try waits for the answer to a full report, so those
    // edges are in the graph before the state is marked expanded.
    link_.Send({"done", std::to_string(state), complete ? "1" : "0"});
}

int ForkExplorer::Try(std::size_t state, const ExplorerAction& action)
{
    if (!link_.Connect(address_)) return kBroken;
    const std::vector<std::string> answer = link_.Ask({"run"});
    if (answer.empty() || answer[0] != "go") return kRefused;
    // Each child saves in a folder of its own, so two never share a slot.
    const std::filesystem::path saves = "saves-" + std::to_string(::getpid());
    if (action.kind == ExplorerAction::Kind::SaveAndLoad) {
        std::filesystem::create_directories(saves);
        runner_.GetGame()->SetSavesDirectory(saves);
    }
    std::string why;
    const bool played = Play(action, &why);
    if (action.kind == ExplorerAction::Kind::SaveAndLoad) {
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }
    if (!played) {
        Report(why.find("still busy") != std::string::npos ? "the cursor never comes back" : "an action failed", state,
               action, why);
        link_.Send({"report", std::to_string(state)}); // gives the turn back
        return kExplored;
    }
    std::size_t reached = 0;
    // The detached process inherits this connection, which stays open when the reporting one
    // exits, so the coordinator's waiting client is now that process. Explore can reap its child
    // without waiting for the new state to be played on.
    if (ReportState(std::to_string(state), action.label, action.commands, &reached) && Detach()) {
        Wait(reached);
        ::_exit(kExplored);
    }
    return kExplored;
}
