/*
 * Fills a queue with five states in two stages and checks the order in which they come out, the
 * bound on waiting processes and the loss of a process. Fill builds the starting queue for each
 * test, and Taken drains it through Take, so one list shows a whole order. The fixed distance of
 * 100 between a state and its process tells which state a number from Evict or Clear belongs to.
 */
#include <gtest/gtest.h>

#include "explorer/SearchQueue.h"

namespace {

using Order = SearchQueue::Order;

// Two stages of the story: progress 1 with states 0 to 2, progress 5 with states 3 and 4; each
// waits in process 100 + its number.
struct Waiting {
    std::size_t state;
    int progress;
    std::size_t depth;
};
constexpr Waiting kStates[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 5, 9}, {4, 5, 10}};

SearchQueue Fill(std::size_t mostWaiting)
{
    SearchQueue queue(mostWaiting);
    for (const Waiting& w : kStates)
        queue.Add(w.state, w.progress, w.depth, static_cast<int>(100 + w.state));
    return queue;
}

std::vector<std::size_t> Taken(SearchQueue& queue, Order order)
{
    std::vector<std::size_t> states;
    while (const auto next = queue.Take(order))
        states.push_back(next->state);
    return states;
}

TEST(SearchQueue, TakesTheFurthestIntoTheStoryOrTheNewestOfTheStageWithTheFewestTurns)
{
    SearchQueue queue = Fill(10);
    EXPECT_EQ(Taken(queue, Order::Furthest), (std::vector<std::size_t>{3, 4, 0, 1, 2}));
    queue = Fill(10);
    // Stage 5 wins the tie at zero turns and gives 4, stage 1 then has fewer and gives 2, and at
    // one turn each stage 5 gives 3. Only stage 1 is left for 1 and 0.
    EXPECT_EQ(Taken(queue, Order::FewestTurns), (std::vector<std::size_t>{4, 2, 3, 1, 0}));

    // Turns taken in either order count for the stage; a new stage goes first.
    queue = Fill(10);
    EXPECT_EQ(queue.Take(Order::Furthest)->state, 3u);
    EXPECT_EQ(queue.Take(Order::Furthest)->state, 4u);
    EXPECT_EQ(queue.Take(Order::FewestTurns)->state, 2u);
    queue.Add(7, 8, 12, 107);
    EXPECT_EQ(queue.Take(Order::FewestTurns)->state, 7u);
    // A state put back does not use up its stage's turn.
    const auto next = queue.Take(Order::FewestTurns);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->state, 1u);
    queue.PutBack(*next);
    EXPECT_EQ(Taken(queue, Order::FewestTurns), (std::vector<std::size_t>{1, 0}));
}

TEST(SearchQueue, PastTheBoundLetsTheLeastFarGoAndKeepsTheirStates)
{
    SearchQueue queue = Fill(3);
    // Five wait and three may: the furthest order ends in 1, 2, so 102 goes first, then 101, and
    // the third call finds the bound kept.
    EXPECT_EQ(queue.Evict(), 102);
    EXPECT_EQ(queue.Evict(), 101);
    EXPECT_EQ(queue.Evict(), std::nullopt);
    EXPECT_EQ(queue.Waiting(), 3u);
    EXPECT_EQ(queue.Size(), 5u);
    std::vector<std::pair<std::size_t, std::optional<int>>> taken;
    while (const auto next = queue.Take(Order::Furthest))
        taken.emplace_back(next->state, next->process);
    const std::vector<std::pair<std::size_t, std::optional<int>>> expected = {
        {3, 103}, {4, 104}, {0, 100}, {1, std::nullopt}, {2, std::nullopt}};
    EXPECT_EQ(taken, expected);
}

TEST(SearchQueue, AStateWhoseProcessWentAwayIsReplayedAndClearingGivesBackTheRest)
{
    SearchQueue queue = Fill(10);
    queue.Lost(103);
    EXPECT_EQ(queue.Waiting(), 4u);
    const auto first = queue.Take(Order::Furthest);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, 3u);
    EXPECT_EQ(first->process, std::nullopt);
    // State 3 left with its turn and 103 was lost, so four remain, in order of process number.
    EXPECT_EQ(queue.Clear(), (std::vector<int>{100, 101, 102, 104}));
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_EQ(queue.Take(Order::FewestTurns), std::nullopt);
}

} // namespace
