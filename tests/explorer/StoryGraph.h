#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What a state of the story is, as far as getting out of it goes.
enum class StateKind {
    Playing, // the player has the mouse
    Escaped, // the closing card of the escape
    Lost,    // a game-over card
    Menu,    // the main menu: no ending, and no way out of a dead end either
};

// The states the explorer reached, merged by key, and the actions between them. Each state
// keeps the action that first led to it, so its way from New Game can be written out.
class StoryGraph {
public:
    struct State {
        std::string key;
        StateKind kind = StateKind::Playing;
        std::optional<std::size_t> parent; // none for the first state
        std::string label;                 // the action from the parent, in short
        std::string action;                // the same as walkthrough lines
        std::string expectations;          // walkthrough lines that hold in this state
        std::size_t depth = 0;
        double foundAt = 0;    // seconds into the run
        bool expanded = false; // every action from it was tried
        double expandedAt = 0;
    };

    struct Edge {
        std::size_t from = 0, to = 0;
        std::string label;
    };

    // What can still happen from a state, judged on the explored part of the graph.
    enum class Verdict {
        CanEscape,
        LosesOnly, // only a game-over card is ahead
        DeadEnd,   // no ending at all, and nothing unexplored ahead
        Unknown,   // an unexplored state is ahead, and no escape
    };

    // The state's index, and whether it was new.
    std::pair<std::size_t, bool> Add(State state);
    std::optional<std::size_t> Find(const std::string& key) const;
    void AddEdge(std::size_t from, std::size_t to, std::string label);
    void MarkExpanded(std::size_t state, double at);

    const std::vector<State>& States() const { return states_; }
    const std::vector<Edge>& Edges() const { return edges_; }
    const State& At(std::size_t state) const { return states_[state]; }

    std::vector<Verdict> Classify() const;
    // From the first state to this one, both included.
    std::vector<std::size_t> PathTo(std::size_t state) const;
    // The states reachable from this one, itself included.
    std::vector<std::size_t> ReachableFrom(std::size_t state) const;
    // States with that verdict that some state without it leads to: where the player crosses
    // into it, rather than everything behind that line.
    std::vector<std::size_t> Frontier(const std::vector<Verdict>& verdicts, Verdict verdict) const;

private:
    // Every state from which one of the seeds can be reached, the seeds included.
    std::vector<bool> Reaching(const std::vector<bool>& seeds) const;

    std::vector<State> states_;
    std::vector<Edge> edges_;
    std::unordered_map<std::string, std::size_t> byKey_;
};
