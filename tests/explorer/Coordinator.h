#pragma once

#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "explorer/ExplorerLink.h"
#include "explorer/SearchQueue.h"
#include "explorer/StoryGraph.h"

// Holds the story graph while the searching processes report to it: it merges the states they
// reach and orders the work by how far into the story each state is. A process that reaches a new state waits there
// until its turn; only so many states are played on at once, and only so many processes wait. It runs no game itself.
class Coordinator {
public:
    struct Options {
        double seconds = 0; // 0: until every state is explored
        int jobs = 2;
        std::size_t maxDepth = 150;
        // Each waiting process keeps the pages its game changed, some ten megabytes: past this
        // many, the least promising let go and are replayed when their turn comes, from the nearest
        // state on their way whose process stayed, or from New Game.
        std::size_t mostWaiting = 400;
    };

    // Something the graph cannot show: an action after which the cursor never came back, a
    // game that crashed, a save that loaded as another state, a replay that went elsewhere.
    struct Finding {
        std::string what;
        std::size_t state = 0; // where the action was tried
        std::string label;
        std::string commands; // the action, as walkthrough lines
        std::string detail;
    };

    // How the search went, for the report.
    struct Figures {
        std::size_t replays = 0;   // states played again, from New Game or a state on the way
        std::size_t evictions = 0; // waiting processes let go
        std::size_t mostWaiting = 0;
        std::size_t mostProcesses = 0; // connected at once
    };

    explicit Coordinator(const Options& options);
    bool Listen(const std::string& address);
    // Answers the processes until the first one has ended and every connection has closed.
    void Serve(pid_t first);

    const StoryGraph& Graph() const { return graph_; }
    const std::vector<Finding>& Findings() const { return findings_; }
    const Figures& GetFigures() const { return figures_; }
    double Elapsed() const;

    // How far into the story a state is, against the first: the flags that differ from New
    // Game's, the rooms seen on the way and how far the scripts' puzzles got (the hallway's code
    // is seven steps with no flag until its end).
    static int Progress(const std::string& key, const std::string& first, std::size_t roomsSeen);

private:
    struct Client {
        enum class Role { Playing, Waiting, Expanding, Replaying, Anchor };
        ExplorerLink link;
        bool holdsToken = false;
        Role role = Role::Playing;
        std::size_t state = 0;
    };

    // False when the client has gone.
    bool Handle(Client& client);
    void Run(Client& client);
    void Report(Client& client, const std::vector<std::string>& fields);
    void Replayed(Client& client, const std::vector<std::string>& fields);
    void Done(Client& client, const std::vector<std::string>& fields);
    void Release(Client& client);
    void Gone(Client& client);
    // Hands the best waiting states to their processes, lets the surplus go, ends the search.
    void Schedule();
    void Expand(const SearchQueue::Next& next);
    void Tell(Client& client, Client::Role role, const std::vector<std::string>& fields);
    // The nearest process on the state's first way that can replay it, and the rest of the way.
    std::pair<int, std::string> WayFromAnchor(std::size_t state) const;
    bool PastDeadline() const;
    // A line on stderr now and then, so that a long search shows it is alive.
    void PrintProgress();

    Options options_;
    std::chrono::steady_clock::time_point start_;
    int listenFd_ = -1;
    StoryGraph graph_;
    std::vector<Finding> findings_;
    Figures figures_;
    std::map<int, Client> clients_;
    std::deque<int> waiting_; // clients that asked to run, by fd
    int tokens_ = 0;
    SearchQueue queue_;
    int expanding_ = 0;                        // states being played on or replayed
    std::optional<int> anchor_;                // the process at New Game, which replays
    std::map<std::size_t, int> anchors_;       // played-on states whose process stays, by state
    std::deque<std::size_t> anchorAge_;        // the same, oldest first
    std::vector<std::set<std::string>> rooms_; // the rooms seen on each state's first way
    static constexpr std::size_t kTurnsPerStageTurn = 3;
    std::size_t turns_ = 0;
    static constexpr double kPrintSeconds = 60;
    double printedAt_ = 0;
};
