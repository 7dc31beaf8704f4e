/*
 * Checks verdicts, frontier and merging on small graphs built by hand. Make turns a list of nodes
 * and index pairs into a graph, and Story builds the ten-state one that three tests share, with
 * state 7 either played on or not. Those graphs set no parents, as Classify and Frontier go by
 * edges alone; the merging test sets parents itself for PathTo.
 */
#include <gtest/gtest.h>

#include "explorer/StoryGraph.h"

namespace {

using Verdict = StoryGraph::Verdict;

struct Node {
    const char* key;
    StateKind kind;
    bool expanded;
};

// A graph of named states; edges by index.
StoryGraph Make(std::initializer_list<Node> nodes, std::initializer_list<std::pair<std::size_t, std::size_t>> edges)
{
    StoryGraph graph;
    // Indexes follow the order of the list as long as the keys differ; a repeated key would merge
    // and shift the states behind it.
    for (const Node& node : nodes) {
        StoryGraph::State state;
        state.key = node.key;
        state.kind = node.kind;
        state.expanded = node.expanded;
        graph.Add(state);
    }
    for (const auto& [from, to] : edges)
        graph.AddEdge(from, to, "");
    return graph;
}

constexpr StateKind kPlay = StateKind::Playing;

// 0 start -> 1 hall; 1 <-> 2 loop with no way on; 1 -> 3 -> 4 escape; 0 -> 5 -> 6 executed;
// 0 -> 7 unexplored; 0 -> 8 -> 9 menu.
StoryGraph Story(bool sevenExpanded)
{
    return Make({{"start", kPlay, true},
                 {"hall", kPlay, true},
                 {"loop", kPlay, true},
                 {"pads", kPlay, true},
                 {"escape", StateKind::Escaped, false},
                 {"desk", kPlay, true},
                 {"executed", StateKind::Lost, false},
                 {"far", kPlay, sevenExpanded},
                 {"quit", kPlay, true},
                 {"menu", StateKind::Menu, false}},
                {{0, 1}, {1, 2}, {2, 1}, {0, 3}, {3, 4}, {0, 5}, {5, 6}, {0, 7}, {0, 8}, {8, 9}, {2, 2}});
}

TEST(StoryGraph, ClassifiesWhatEachStateStillLeadsTo)
{
    // Start escapes through 3 to 4, while hall and loop only circle each other; 7 is played on and
    // has no edge out, and the menu behind 8 is no ending.
    const std::vector<Verdict> verdicts = Story(true).Classify();
    const std::vector<Verdict> expected = {
        Verdict::CanEscape, Verdict::DeadEnd,   Verdict::DeadEnd, Verdict::CanEscape, Verdict::CanEscape,
        Verdict::LosesOnly, Verdict::LosesOnly, Verdict::DeadEnd, Verdict::DeadEnd,   Verdict::DeadEnd};
    EXPECT_EQ(verdicts, expected);
}

TEST(StoryGraph, AStateNotYetPlayedOnIsNoDeadEndNorWhatLeadsToIt)
{
    StoryGraph graph = Make({{"a", kPlay, true}, {"b", kPlay, false}, {"c", kPlay, true}}, {{0, 1}, {2, 0}});
    // Unknown runs backwards over the edges: b is open itself, a leads to b, and c leads to a.
    EXPECT_EQ(graph.Classify(), (std::vector<Verdict>{Verdict::Unknown, Verdict::Unknown, Verdict::Unknown}));
    EXPECT_EQ(Story(false).Classify()[7], Verdict::Unknown);
}

TEST(StoryGraph, TheFrontierIsWhereThePlayerCrossesIntoAVerdict)
{
    const StoryGraph graph = Story(true);
    const std::vector<Verdict> verdicts = graph.Classify();
    // The hall, not the loop behind it; the playing states only, never the menu.
    EXPECT_EQ(graph.Frontier(verdicts, Verdict::DeadEnd), (std::vector<std::size_t>{1, 7, 8}));
    // State 6 has the verdict too, but only 5 leads to it, which shares it.
    EXPECT_EQ(graph.Frontier(verdicts, Verdict::LosesOnly), (std::vector<std::size_t>{5}));
}

TEST(StoryGraph, MergesStatesByKeyAndKeepsTheFirstWayThere)
{
    StoryGraph graph;
    StoryGraph::State a;
    a.key = "a";
    StoryGraph::State b;
    b.key = "b";
    b.parent = 0;
    StoryGraph::State c;
    c.key = "c";
    c.parent = 1;
    EXPECT_EQ(graph.Add(a), (std::pair<std::size_t, bool>{0, true}));
    EXPECT_EQ(graph.Add(b), (std::pair<std::size_t, bool>{1, true}));
    EXPECT_EQ(graph.Add(c), (std::pair<std::size_t, bool>{2, true}));
    // Had the second way replaced the first, 1 and 2 would be each other's parent and PathTo(2)
    // would never end.
    b.parent = 2;
    EXPECT_EQ(graph.Add(b), (std::pair<std::size_t, bool>{1, false}));
    EXPECT_EQ(graph.PathTo(2), (std::vector<std::size_t>{0, 1, 2}));
}

} // namespace
