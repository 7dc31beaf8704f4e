#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

// The states waiting to be played on, best first: the furthest into the story, then the
// nearest to New Game. Each waits in a suspended process of its own while there is room for
// it; past the bound the least promising ones let their process go and are played again from
// New Game when their turn comes.
class SearchQueue {
public:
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
    // The best state, taken out of the queue.
    std::optional<Next> Take();
    // The process to let go so that the waiting ones fit the bound, if one must: the least
    // promising. Its state stays queued without it.
    std::optional<int> Evict();
    // A waiting process went away on its own: its state is kept, to be replayed.
    void Lost(int process);
    // Every process still waiting, and none queued any longer.
    std::vector<int> Clear();

    bool Empty() const { return order_.empty(); }
    std::size_t Size() const { return order_.size(); }
    std::size_t Waiting() const { return byProcess_.size(); }

private:
    // Best first: the highest progress, then the lowest depth, then the oldest.
    using Rank = std::tuple<int, std::size_t, std::size_t>;
    struct Entry {
        Rank rank;
        std::optional<int> process;
    };

    std::size_t mostWaiting_;
    std::set<Rank> order_;
    std::map<std::size_t, Entry> entries_; // by state
    std::map<int, std::size_t> byProcess_; // waiting processes, to their state
};
