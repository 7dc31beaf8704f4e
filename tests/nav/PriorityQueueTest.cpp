/*
 * Checks the order in which a PriorityQueue gives back its items, how it breaks ties and what it
 * does when full or empty. Items have a one-letter name, so a whole pop order can be compared as a
 * string. The parameterised cases cover the order after a run of pushes, and the plain tests cover
 * capacity, empty pops and mixed calls.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "nav/PriorityQueue.h"

namespace {

struct Item final : PriorityQueueItem {
    Item(char n, std::int32_t c)
        : name(n),
          cost(c)
    {}
    std::int32_t GetCost() const override { return cost; }
    void SetCost(std::int32_t c) override { cost = c; }
    char name;
    std::int32_t cost;
};

std::string PopAll(PriorityQueue& queue)
{
    std::string order;
    // Empties the queue, as Pop returns null at the end. The cast holds because these tests push
    // nothing but Item.
    while (PriorityQueueItem* item = queue.Pop())
        order += static_cast<Item*>(item)->name;
    return order;
}

struct TieCase {
    const char* what;
    std::vector<std::pair<char, std::int32_t>> pushes;
    const char* popOrder;
};

class PriorityQueueTies : public testing::TestWithParam<TieCase> {};

TEST_P(PriorityQueueTies, PopOrderFollowsTheSiftRules)
{
    // All items are created before the first push: the queue is given their addresses, and a
    // growing vector would move them.
    std::vector<Item> items;
    for (auto [name, cost] : GetParam().pushes)
        items.emplace_back(name, cost);
    // The capacity equals the number of pushes, so no item is dropped and only the order is
    // tested.
    PriorityQueue queue(static_cast<std::int32_t>(items.size()));
    for (Item& item : items)
        queue.Push(&item);
    EXPECT_EQ(PopAll(queue), GetParam().popOrder);
}

// In "all equal", popping a moves the last item, e, to the root, where equal children don't
// displace it. It leaves next, and d, c and b follow in the same way.
INSTANTIATE_TEST_SUITE_P(Heap, PriorityQueueTies,
                         testing::Values(
                             // 5, 3, 3, 1 pops 1, 3, 3, 5; the right child wins the tie on the way down, so the
                             // later 3 (C) comes out before the earlier one (B).
                             TieCase{"costs 5 3 3 1", {{'A', 5}, {'B', 3}, {'C', 3}, {'D', 1}}, "DCBA"},
                             // An equal parent stops the climb: the earlier item stays at the root.
                             TieCase{"equal push", {{'X', 2}, {'Y', 2}}, "XY"},
                             // A moving item equal to its smaller child stops: the last item rises over its twin.
                             TieCase{"equal sift down", {{'P', 1}, {'Q', 2}, {'R', 2}}, "PRQ"},
                             TieCase{"all equal", {{'a', 7}, {'b', 7}, {'c', 7}, {'d', 7}, {'e', 7}}, "aedcb"},
                             TieCase{"distinct", {{'c', 30}, {'a', 10}, {'e', 50}, {'b', 20}, {'d', 40}}, "abcde"},
                             TieCase{"negative costs", {{'z', 0}, {'y', -1}, {'x', -2}}, "xyz"}),
                         [](const testing::TestParamInfo<TieCase>& info) {
                             // Test names may not contain spaces, so "costs 5 3 3 1" becomes
                             // "costs_5_3_3_1". Two cases must not end up with the same name.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(PriorityQueue, PushBeyondCapacityKeepsTheFirstItems)
{
    // The third item is the cheapest, yet it is the one dropped: a full queue refuses a push
    // whatever its cost.
    Item a('a', 3), b('b', 1), c('c', 0);
    PriorityQueue queue(2);
    queue.Push(&a);
    queue.Push(&b);
    queue.Push(&c);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(PopAll(queue), "ba");
}

TEST(PriorityQueue, ZeroCapacityDropsEverything)
{
    Item a('a', 1);
    PriorityQueue queue(0);
    queue.Push(&a);
    EXPECT_EQ(queue.Pop(), nullptr);
}

TEST(PriorityQueue, EmptyPopReturnsNullAndALaterPushWorks)
{
    Item a('a', 4);
    PriorityQueue queue(1);
    // Popping an empty queue must leave the count at 0, or the push that follows would go to the
    // wrong place.
    EXPECT_EQ(queue.Pop(), nullptr);
    EXPECT_EQ(queue.Count(), 0);
    queue.Push(&a);
    EXPECT_EQ(queue.Pop(), &a);
    EXPECT_EQ(queue.Pop(), nullptr);
}

TEST(PriorityQueue, InterleavedPushAndPopStayOrdered)
{
    Item a('a', 9), b('b', 4), c('c', 6), d('d', 1), e('e', 5);
    PriorityQueue queue(5);
    queue.Push(&a);
    queue.Push(&b);
    EXPECT_EQ(queue.Pop(), &b);
    queue.Push(&c);
    queue.Push(&d);
    EXPECT_EQ(queue.Pop(), &d);
    // At this point a (9) and c (6) remain, so e (5) has to rise past both to come out first.
    queue.Push(&e);
    EXPECT_EQ(PopAll(queue), "eca");
}

} // namespace
