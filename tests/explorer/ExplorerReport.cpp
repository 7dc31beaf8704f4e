/*
 * Reads the result of a search out of the coordinator, prints its figures, dead ends, lost states
 * and faults, and writes walkthroughs for a limited number of them. Print classifies the graph
 * once and passes the verdicts on, so its sections agree; the verdicts are indexed by state id.
 * WriteGraph classifies for itself and can be called alone. Nothing here changes the graph.
 */
#include "explorer/ExplorerReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "explorer/Coordinator.h"

namespace {

using Verdict = StoryGraph::Verdict;

std::string Sentence(const StoryGraph::State& state)
{
    return state.key;
}

} // namespace

bool ExplorerReport::Print() const
{
    const StoryGraph& graph = coordinator_.Graph();
    const std::vector<Verdict> verdicts = graph.Classify();
    PrintFigures(verdicts);
    const std::size_t dead =
        PrintFrontier(verdicts, Verdict::DeadEnd, "dead_end",
                      "A dead end: from here no ending can be reached, neither the escape nor a game-over card.");
    PrintFrontier(verdicts, Verdict::LosesOnly, "lost", "Lost: from here only a game-over card can be reached.");
    const std::size_t faults = PrintFindings();
    // States that can only lose are printed but do not fail the run; a dead end or a fault does.
    return dead == 0 && faults == 0;
}

void ExplorerReport::PrintFigures(const std::vector<Verdict>& verdicts) const
{
    const StoryGraph& graph = coordinator_.Graph();
    // Elapsed is still running, so the rate includes any time between the end of the search and
    // this call.
    const double seconds = coordinator_.Elapsed();
    std::size_t expanded = 0, escaped = 0, lost = 0;
    for (const StoryGraph::State& state : graph.States()) {
        expanded += state.expanded ? 1 : 0;
        escaped += state.kind == StateKind::Escaped ? 1 : 0;
        lost += state.kind == StateKind::Lost ? 1 : 0;
    }
    const auto count = [&](Verdict v) {
        return std::count(verdicts.begin(), verdicts.end(), v);
    };
    std::printf("story_explorer: %zu states (%zu fully explored), %zu edges in %.1f s: %.1f states/s\n",
                graph.States().size(), expanded, graph.Edges().size(), seconds,
                seconds > 0 ? static_cast<double>(graph.States().size()) / seconds : 0.0);
    std::printf("  endings reached: %zu escape, %zu game over\n", escaped, lost);
    const Coordinator::Figures& figures = coordinator_.GetFigures();
    std::printf("  processes: %zu at most, %zu waiting at most; %zu let go, %zu replayed\n", figures.mostProcesses,
                figures.mostWaiting, figures.evictions, figures.replays);
    std::printf("  verdicts: %td can escape, %td lose only, %td dead, %td not explored to the end\n",
                count(Verdict::CanEscape), count(Verdict::LosesOnly), count(Verdict::DeadEnd), count(Verdict::Unknown));
}

std::size_t ExplorerReport::PrintFrontier(const std::vector<Verdict>& verdicts, Verdict verdict, const char* name,
                                          const char* title) const
{
    const StoryGraph& graph = coordinator_.Graph();
    std::vector<std::size_t> frontier = graph.Frontier(verdicts, verdict);
    // The shortest ways come first, so the limited number of files goes to the walkthroughs with
    // the fewest actions; equal depths keep the graph's order.
    std::stable_sort(frontier.begin(), frontier.end(),
                     [&](std::size_t a, std::size_t b) { return graph.At(a).depth < graph.At(b).depth; });
    for (std::size_t i = 0; i < frontier.size(); ++i) {
        const StoryGraph::State& state = graph.At(frontier[i]);
        // Proven once everything behind it was explored.
        double proven = state.foundAt;
        // The verdict rests on what lies behind the state, so the latest expansion counts: found
        // at 2.0 s, with states behind it expanded at 3.5 and 9.1 s, it was proven at 9.1 s.
        for (std::size_t reached : graph.ReachableFrom(frontier[i]))
            proven = std::max(proven, graph.At(reached).expandedAt);
        std::printf("%s %zu: found after %.1f s, proven after %.1f s, %zu actions from New Game, after \"%s\"\n  %s\n",
                    name, i + 1, state.foundAt, proven, state.depth, state.label.c_str(), Sentence(state).c_str());
        // i starts at 0, so numbers 1 to 12 get a file; the rest are printed and still counted in
        // the result.
        if (i >= kMostFiles) continue;
        const auto file = writer_.Write(std::string(name) + "_" + std::to_string(i + 1),
                                        FindingWriter::Walkthrough(graph, frontier[i], title));
        std::printf("  %s\n", file.c_str());
    }
    return frontier.size();
}

std::size_t ExplorerReport::PrintFindings() const
{
    const StoryGraph& graph = coordinator_.Graph();
    std::size_t n = 0;
    for (const Coordinator::Finding& finding : coordinator_.Findings()) {
        ++n;
        std::printf("fault %zu: %s, after \"%s\": %s\n  in %s\n", n, finding.what.c_str(), finding.label.c_str(),
                    finding.detail.c_str(), graph.At(finding.state).key.c_str());
        // n was already raised, so > here lets through the same 12 that >= does in PrintFrontier.
        if (n > kMostFiles) continue;
        const std::string title = finding.what + ": the last action shows it.\n" + finding.detail;
        // The finding's state is where the action was tried, so the action is added after the way
        // there.
        const auto file = writer_.Write(
            "fault_" + std::to_string(n),
            FindingWriter::Walkthrough(graph, finding.state, title, "# " + finding.label + "\n" + finding.commands));
        std::printf("  %s\n", file.c_str());
    }
    return n;
}

void ExplorerReport::WriteGraph(const std::filesystem::path& file) const
{
    const StoryGraph& graph = coordinator_.Graph();
    const std::vector<Verdict> verdicts = graph.Classify();
    // Indexed by the verdict's numeric value, so the order must follow the enumerators of Verdict.
    static constexpr const char* kVerdicts[] = {"escape", "loses", "dead", "unknown"};
    std::ofstream out(file);
    // Lines go out in id order, and the edges below name states by the same ids.
    for (std::size_t i = 0; i < graph.States().size(); ++i)
        out << "state " << i << " " << kVerdicts[static_cast<int>(verdicts[i])]
            << (graph.At(i).expanded ? " expanded " : " open ") << graph.At(i).key << "\n";
    for (const StoryGraph::Edge& edge : graph.Edges())
        out << "edge " << edge.from << " " << edge.to << " " << edge.label << "\n";
}
