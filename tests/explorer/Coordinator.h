#pragma once

#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "explorer/ExplorerLink.h"
#include "explorer/StoryGraph.h"

// Holds the story graph while the searching processes report to it: it merges the states they
// reach, tells each whether its state is new and worth playing on, and lets only so many play
// at once. It runs no game itself.
class Coordinator {
public:
    struct Options {
        double seconds = 0; // 0: until every state is explored
        int jobs = 2;
        std::size_t maxDepth = 150;
        // Each process of the search keeps a few megabytes of its own; past this many, a
        // parent waits for one child before it forks the next.
        std::size_t spareProcesses = 8;
    };

    // Something the graph cannot show: an action after which the cursor never came back, a
    // game that crashed, a save that loaded as another state.
    struct Finding {
        std::string what;
        std::size_t state = 0; // where the action was tried
        std::string label;
        std::string commands; // the action, as walkthrough lines
        std::string detail;
    };

    explicit Coordinator(const Options& options);
    bool Listen(const std::string& address);
    // Answers the processes until the first one has ended and every connection has closed.
    void Serve(pid_t first);

    const StoryGraph& Graph() const { return graph_; }
    const std::vector<Finding>& Findings() const { return findings_; }
    double Elapsed() const;

private:
    struct Client {
        ExplorerLink link;
        bool holdsToken = false;
    };

    // False when the client has gone.
    bool Handle(Client& client);
    void Run(Client& client);
    void Report(Client& client, const std::vector<std::string>& fields);
    void Release(Client& client);
    bool PastDeadline() const;

    Options options_;
    std::chrono::steady_clock::time_point start_;
    int listenFd_ = -1;
    StoryGraph graph_;
    std::vector<Finding> findings_;
    std::map<int, Client> clients_;
    std::deque<int> waiting_; // clients that asked to run, by fd
    int tokens_ = 0;
};
