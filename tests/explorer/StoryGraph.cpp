/*
 * Stores states and edges in the order they come, names each state by its index, and works out
 * what lies ahead of it. Classify runs Reaching backwards from three sets of seeds and turns the
 * results into one verdict per state; Frontier takes those verdicts and finds where they change
 * along an edge. PathTo follows the parents instead of the edges. Indexes passed in are not
 * checked, so they must come from Add or Find.
 */
#include "explorer/StoryGraph.h"

#include <algorithm>
#include <deque>

std::pair<std::size_t, bool> StoryGraph::Add(State state)
{
    // A known key leaves the stored state as it was, so its parent and its path stay those of the
    // first visit.
    if (const auto known = Find(state.key)) return {*known, false};
    const std::size_t index = states_.size();
    byKey_.emplace(state.key, index);
    states_.push_back(std::move(state));
    return {index, true};
}

std::optional<std::size_t> StoryGraph::Find(const std::string& key) const
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return std::nullopt;
    return found->second;
}

void StoryGraph::AddEdge(std::size_t from, std::size_t to, std::string label)
{
    edges_.push_back({from, to, std::move(label)});
}

void StoryGraph::MarkExpanded(std::size_t state, double at)
{
    states_[state].expanded = true;
    states_[state].expandedAt = at;
}

std::vector<bool> StoryGraph::Reaching(const std::vector<bool>& seeds) const
{
    std::vector<std::vector<std::size_t>> into(states_.size());
    for (const Edge& edge : edges_)
        into[edge.to].push_back(edge.from);
    std::vector<bool> reaches = seeds;
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < seeds.size(); ++i)
        if (seeds[i]) queue.push_back(i);
    while (!queue.empty()) {
        const std::size_t state = queue.front();
        queue.pop_front();
        for (std::size_t from : into[state]) {
            if (reaches[from]) continue;
            // Marked when queued, not when taken out, so a loop ends and no state is queued twice.
            reaches[from] = true;
            queue.push_back(from);
        }
    }
    return reaches;
}

std::vector<StoryGraph::Verdict> StoryGraph::Classify() const
{
    std::vector<bool> escaped(states_.size()), lost(states_.size()), open(states_.size());
    for (std::size_t i = 0; i < states_.size(); ++i) {
        escaped[i] = states_[i].kind == StateKind::Escaped;
        lost[i] = states_[i].kind == StateKind::Lost;
        // Cards and the menu are not played on; a state still being played is unexplored.
        open[i] = states_[i].kind == StateKind::Playing && !states_[i].expanded;
    }
    const std::vector<bool> canEscape = Reaching(escaped);
    const std::vector<bool> canLose = Reaching(lost);
    const std::vector<bool> canOpen = Reaching(open);
    std::vector<Verdict> verdicts(states_.size());
    // The order decides: a state with both a game-over card and an unexplored state ahead is
    // Unknown, not LosesOnly, since an escape may still turn up there.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (canEscape[i])
            verdicts[i] = Verdict::CanEscape;
        else if (canOpen[i])
            verdicts[i] = Verdict::Unknown;
        else if (canLose[i])
            verdicts[i] = Verdict::LosesOnly;
        else
            verdicts[i] = Verdict::DeadEnd;
    return verdicts;
}

std::vector<std::size_t> StoryGraph::PathTo(std::size_t state) const
{
    std::vector<std::size_t> path = {state};
    while (states_[path.back()].parent)
        path.push_back(*states_[path.back()].parent);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<std::size_t> StoryGraph::ReachableFrom(std::size_t state) const
{
    std::vector<std::vector<std::size_t>> out(states_.size());
    for (const Edge& edge : edges_)
        out[edge.from].push_back(edge.to);
    std::vector<bool> seen(states_.size());
    std::vector<std::size_t> reached = {state};
    seen[state] = true;
    // The result doubles as the queue: it grows while it is read, so the loop goes by index, which
    // stays valid when push_back moves the elements.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (std::size_t to : out[reached[next]]) {
            if (seen[to]) continue;
            seen[to] = true;
            reached.push_back(to);
        }
    }
    return reached;
}

std::vector<std::size_t> StoryGraph::Frontier(const std::vector<Verdict>& verdicts, Verdict verdict) const
{
    std::vector<bool> crossed(states_.size());
    // An edge between two states of the same verdict crosses nothing. The verdicts must cover this
    // same graph, one per state.
    for (const Edge& edge : edges_)
        if (verdicts[edge.from] != verdict && verdicts[edge.to] == verdict) crossed[edge.to] = true;
    std::vector<std::size_t> frontier;
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (crossed[i] && states_[i].kind == StateKind::Playing) frontier.push_back(i);
    return frontier;
}
