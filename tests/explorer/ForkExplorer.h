#pragma once

#include <cstddef>
#include <string>

#include "explorer/ExplorerAction.h"
#include "explorer/ExplorerLink.h"

class WalkthroughRunner;

// The searching side. A process stands in a state and waits until the coordinator says to play
// on from it; then, for each action, it forks a child, which plays the action on its copy of
// the game and reports the state it reached. When that state is new, a process of its own
// waits there for its turn. Forking keeps a state for the price of the pages it changes; a
// state let go is played again from New Game by the first process, which stays there. The game
// runs on one thread, so a fork copies it whole.
class ForkExplorer {
public:
    // The commands from the main menu into the first state.
    static const char* const kNewGame;

    // The search begins where `start` (walkthrough commands from the main menu) leaves the game.
    ForkExplorer(WalkthroughRunner& runner, std::string address, int jobs, ExplorerAction start);

    // In the first process: starts the game, plays the start and searches from there.
    int Run();

private:
    enum Exit { kExplored = 0, kRefused = 3, kBroken = 4 };

    // Waits in the state for the coordinator's word: play on, replay a way from here, or go.
    void Wait(std::size_t state);
    // Tries every action of the state this process stands in, then says whether all were tried.
    void Explore(std::size_t state);
    // In a process of its own: plays the way from this state to another, says what it reached,
    // and waits there.
    void Replay(std::size_t from, std::size_t state, const std::string& commands);
    // Forks a process that lives on without this one, which can then end; true in the new one.
    static bool Detach();
    // In a child: the action, its report, and the search on from a new state.
    int Try(std::size_t state, const ExplorerAction& action);
    // Plays the action; false with why when a line of it failed.
    bool Play(const ExplorerAction& action, std::string* why);
    // Reports the state the game waits in; the coordinator's answer, with the state's number.
    bool ReportState(const std::string& parent, const std::string& label, const std::string& commands,
                     std::size_t* state);
    void Report(const std::string& what, std::size_t state, const ExplorerAction& action, const std::string& detail);

    WalkthroughRunner& runner_;
    std::string address_;
    int jobs_;
    ExplorerAction start_;
    ExplorerLink link_;
};
