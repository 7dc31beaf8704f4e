#include "explorer/SearchQueue.h"

void SearchQueue::Add(std::size_t state, int progress, std::size_t depth, std::optional<int> process)
{
    const Rank rank = {-progress, depth, state};
    order_.insert(rank);
    entries_[state] = {rank, process};
    if (process) byProcess_[*process] = state;
}

std::optional<SearchQueue::Next> SearchQueue::Take()
{
    if (order_.empty()) return std::nullopt;
    const auto [progress, depth, state] = *order_.begin();
    order_.erase(order_.begin());
    const auto found = entries_.find(state);
    const Next next = {state, -progress, depth, found->second.process};
    if (next.process) byProcess_.erase(*next.process);
    entries_.erase(found);
    return next;
}

std::optional<int> SearchQueue::Evict()
{
    if (byProcess_.size() <= mostWaiting_) return std::nullopt;
    for (auto rank = order_.rbegin(); rank != order_.rend(); ++rank) {
        Entry& entry = entries_.at(std::get<2>(*rank));
        if (!entry.process) continue;
        const int process = *entry.process;
        entry.process.reset();
        byProcess_.erase(process);
        return process;
    }
    return std::nullopt;
}

void SearchQueue::Lost(int process)
{
    const auto found = byProcess_.find(process);
    if (found == byProcess_.end()) return;
    entries_.at(found->second).process.reset();
    byProcess_.erase(found);
}

std::vector<int> SearchQueue::Clear()
{
    std::vector<int> processes;
    for (const auto& [process, state] : byProcess_)
        processes.push_back(process);
    order_.clear();
    entries_.clear();
    byProcess_.clear();
    return processes;
}
