/*
 * Keeps the queued states in several indexes that must agree: by stage, by distance, by state and
 * by process. Add enters a state in them, and Take picks one by either order, removes it again and
 * charges a turn to its stage. Evict and Lost only part a state from its process, so it stays
 * queued.
 */
#include "explorer/SearchQueue.h"

void SearchQueue::Add(std::size_t state, int progress, std::size_t depth, std::optional<int> process)
{
    stages_[progress].insert(state);
    furthest_.insert({-progress, depth, state});
    entries_[state] = {progress, depth, process};
    if (process) byProcess_[*process] = state;
}

std::size_t SearchQueue::FewestTurns()
{
    // Of the stages with the fewest turns, the furthest into the story.
    auto chosen = stages_.begin();
    // Progress rises through the map, so <= gives a tie to the later stage: at one turn each, 5
    // wins over 1. A stage not counted yet starts at zero turns.
    for (auto stage = stages_.begin(); stage != stages_.end(); ++stage)
        if (turns_[stage->first] <= turns_[chosen->first]) chosen = stage;
    return *chosen->second.rbegin();
}

std::optional<SearchQueue::Next> SearchQueue::Take(Order order)
{
    if (entries_.empty()) return std::nullopt;
    const std::size_t state = order == Order::Furthest ? std::get<2>(*furthest_.begin()) : FewestTurns();
    const auto found = entries_.find(state);
    const int progress = found->second.progress;
    const std::size_t depth = found->second.depth;
    furthest_.erase({-progress, depth, state});
    const auto stage = stages_.find(progress);
    stage->second.erase(state);
    // FewestTurns reads the last state of the stage it picks, so no empty stage may stay.
    if (stage->second.empty()) stages_.erase(stage);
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
    // Runs from the back of the furthest order and passes over states that already gave up their
    // process.
    for (auto rank = furthest_.rbegin(); rank != furthest_.rend(); ++rank) {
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
    stages_.clear();
    furthest_.clear();
    entries_.clear();
    byProcess_.clear();
    return processes;
}
