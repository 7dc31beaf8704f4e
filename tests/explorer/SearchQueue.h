#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// The states waiting to be played on, in two orders. The furthest into the story first (then
// the nearest to New Game) dives to the endings. The stage of the story (how far into it a state
// is) that had the fewest turns first, the newest state in it, closes the corners the dive left
// behind at each stage one after the other, as a search in depth would: a dead end is proven
// only once everything behind it was played. Each state waits in a suspended process
// of its own while there is room; past the bound the least far into the story let their process
// go and are played again in their turn.
class SearchQueue {
public:
    enum class Order { Furthest, FewestTurns };

    struct Next {
        std::size_t state = 0;
        int progress = 0;
        std::size_t depth = 0;
        std::optional<int> process; // none: it must be replayed first
    };

    explicit SearchQueue(std::size_t mostWaiting)
        : mostWaiting_(mostWaiting)
    {}

    // A state, with how far into the story it is and its depth, and the process it waits in
    // (none: it must be replayed).
    void Add(std::size_t state, int progress, std::size_t depth, std::optional<int> process);
    // The first state in that order, taken out of the queue; its stage has had one turn more.
    std::optional<Next> Take(Order order);
    // Puts back a state taken that could not be played on yet, without counting its turn.
    void PutBack(const Next& next);
    // The process to let go so that the waiting ones fit the bound, if one must: the last in
    // the furthest order. Its state stays queued without it.
    std::optional<int> Evict();
    // A waiting process went away on its own: its state is kept, to be replayed.
    void Lost(int process);
    // Every process still waiting, and none queued any longer.
    std::vector<int> Clear();

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    std::size_t Waiting() const { return byProcess_.size(); }

private:
    struct Entry {
        int progress = 0;
        std::size_t depth = 0;
        std::optional<int> process;
    };
    using Stage = std::set<std::size_t>;                        // states, the newest last
    using Furthest = std::tuple<int, std::size_t, std::size_t>; // -progress, depth, state

    std::size_t FewestTurns();

    std::size_t mostWaiting_;
    std::set<Furthest> furthest_;
    std::map<int, Stage> stages_;          // by progress, only those with states queued
    std::map<int, std::size_t> turns_;     // by progress
    std::map<std::size_t, Entry> entries_; // by state
    std::map<int, std::size_t> byProcess_; // waiting processes, to their state
};
