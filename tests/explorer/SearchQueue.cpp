#include "explorer/SearchQueue.h"

#include <algorithm>

void SearchQueue::Add(std::size_t state, int progress, std::size_t depth, std::optional<int> process)
{
    stages_[progress].insert({depth, state});
    entries_[state] = {progress, depth, process};
    if (process) byProcess_[*process] = state;
}

std::optional<SearchQueue::Next> SearchQueue::Take()
{
    if (stages_.empty()) return std::nullopt;
    // The fewest turns; of those, the furthest into the story.
    auto chosen = stages_.begin();
    for (auto stage = stages_.begin(); stage != stages_.end(); ++stage)
        if (turns_[stage->first] <= turns_[chosen->first]) chosen = stage;
    const std::size_t state = chosen->second.begin()->second;
    chosen->second.erase(chosen->second.begin());
    if (chosen->second.empty()) stages_.erase(chosen);
    const auto found = entries_.find(state);
    const Next next = {state, found->second.progress, found->second.depth, found->second.process};
    if (next.process) byProcess_.erase(*next.process);
    entries_.erase(found);
    ++turns_[next.progress];
    return next;
}

void SearchQueue::PutBack(const Next& next)
{
    --turns_[next.progress];
    Add(next.state, next.progress, next.depth, next.process);
}

std::optional<int> SearchQueue::Evict()
{
    if (byProcess_.size() <= mostWaiting_) return std::nullopt;
    std::vector<std::pair<std::size_t, int>> busiest; // turns, progress
    for (const auto& [progress, stage] : stages_)
        busiest.emplace_back(turns_[progress], progress);
    std::sort(busiest.rbegin(), busiest.rend());
    for (const auto& [turns, progress] : busiest) {
        const Stage& stage = stages_.at(progress);
        for (auto at = stage.rbegin(); at != stage.rend(); ++at) {
            Entry& entry = entries_.at(at->second);
            if (!entry.process) continue;
            const int process = *entry.process;
            entry.process.reset();
            byProcess_.erase(process);
            return process;
        }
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
    stages_.clear();
    entries_.clear();
    byProcess_.clear();
    return processes;
}
