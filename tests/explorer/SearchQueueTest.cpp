#include <gtest/gtest.h>

#include "explorer/SearchQueue.h"

namespace {

// States 0 to 4 with their progress and depth, waiting in processes 100 to 104.
struct Waiting {
    std::size_t state;
    int progress;
    std::size_t depth;
};
constexpr Waiting kStates[] = {{0, 1, 5}, {1, 3, 9}, {2, 3, 2}, {3, 0, 1}, {4, 1, 5}};

SearchQueue Fill(std::size_t mostWaiting)
{
    SearchQueue queue(mostWaiting);
    for (const Waiting& w : kStates)
        queue.Add(w.state, w.progress, w.depth, static_cast<int>(100 + w.state));
    return queue;
}

std::vector<std::size_t> Order(SearchQueue& queue)
{
    std::vector<std::size_t> order;
    while (const auto next = queue.Take())
        order.push_back(next->state);
    return order;
}

TEST(SearchQueue, TakesTheFurthestIntoTheStoryThenTheNearestToNewGame)
{
    SearchQueue queue = Fill(10);
    EXPECT_EQ(Order(queue), (std::vector<std::size_t>{2, 1, 0, 4, 3}));
}

TEST(SearchQueue, PastTheBoundLetsTheLeastPromisingGoAndKeepsTheirStates)
{
    SearchQueue queue = Fill(3);
    EXPECT_EQ(queue.Evict(), 103);
    EXPECT_EQ(queue.Evict(), 104);
    EXPECT_EQ(queue.Evict(), std::nullopt);
    EXPECT_EQ(queue.Waiting(), 3u);
    EXPECT_EQ(queue.Size(), 5u);
    // Each state comes back in its turn; the ones let go with no process, to be replayed.
    std::vector<std::pair<std::size_t, std::optional<int>>> taken;
    while (const auto next = queue.Take())
        taken.emplace_back(next->state, next->process);
    const std::vector<std::pair<std::size_t, std::optional<int>>> expected = {
        {2, 102}, {1, 101}, {0, 100}, {4, std::nullopt}, {3, std::nullopt}};
    EXPECT_EQ(taken, expected);
}

TEST(SearchQueue, AStateWhoseProcessWentAwayIsReplayedAndAnEvictedOneIsNotLetGoTwice)
{
    SearchQueue queue = Fill(4);
    queue.Lost(102);
    EXPECT_EQ(queue.Waiting(), 4u);
    EXPECT_EQ(queue.Evict(), std::nullopt);
    const auto first = queue.Take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, 2u);
    EXPECT_EQ(first->process, std::nullopt);
    // Taken and added back without a process, it keeps its place.
    queue.Add(first->state, first->progress, first->depth, std::nullopt);
    EXPECT_EQ(queue.Take()->state, 2u);
}

TEST(SearchQueue, ClearingGivesBackEveryWaitingProcess)
{
    SearchQueue queue = Fill(2);
    while (queue.Evict()) {
    }
    std::vector<int> left = queue.Clear();
    EXPECT_EQ(left, (std::vector<int>{101, 102}));
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Waiting(), 0u);
}

} // namespace
