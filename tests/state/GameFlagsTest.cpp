/*
 * Checks the flag list through its public calls: adding, finding, changing, clearing and asking
 * whether a key holds a value. Each test builds its own list on the stack, so no state passes
 * between tests. Where order matters, Entries walks the links from First and turns the list into
 * key and value pairs, so one comparison covers order, contents and length.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "state/GameFlags.h"

namespace {

std::vector<std::pair<int, int>> Entries(const GameFlags& flags)
{
    std::vector<std::pair<int, int>> entries;
    // The walk ends at the null Next of the last entry, and an empty list, whose First is null,
    // gives an empty vector.
    for (const GameFlag* entry = flags.First(); entry; entry = entry->Next())
        entries.emplace_back(entry->GetKey(), entry->GetValue());
    return entries;
}

TEST(GameFlagsTest, EmptyListFindsNothingAndClearsQuietly)
{
    GameFlags flags;
    EXPECT_EQ(flags.First(), nullptr);
    EXPECT_EQ(flags.Find(1), nullptr);
    flags.Clear();
    EXPECT_EQ(flags.Count(), 0);
    EXPECT_EQ(flags.First(), nullptr);
}

TEST(GameFlagsTest, EntriesKeepInsertionOrderAndLinksBothWays)
{
    GameFlags flags;
    flags.Add(20, 1);
    flags.Add(3, 7);
    flags.Add(11, 2);
    EXPECT_EQ(Entries(flags), (std::vector<std::pair<int, int>>{{20, 1}, {3, 7}, {11, 2}}));
    EXPECT_EQ(flags.Count(), 3);

    const GameFlag* last = flags.Find(11);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(last->Previous(), nullptr);
    EXPECT_EQ(last->Previous()->GetKey(), 3);
    // Two steps back from the third entry must reach the very object First returns, so this
    // compares addresses, not keys.
    EXPECT_EQ(last->Previous()->Previous(), flags.First());
    EXPECT_EQ(flags.First()->Previous(), nullptr);
}

TEST(GameFlagsTest, ChangingAValueKeepsOrderAndCount)
{
    GameFlags flags;
    flags.Add(1, 0);
    flags.Add(2, 5);
    flags.Find(1)->SetValue(13);
    EXPECT_EQ(Entries(flags), (std::vector<std::pair<int, int>>{{1, 13}, {2, 5}}));
    EXPECT_EQ(flags.Count(), 2);
}

TEST(GameFlagsTest, DuplicateKeysAreKeptAndFindReturnsTheFirst)
{
    GameFlags flags;
    // Both entries have key 4, so only the address kept here can tell which one Find returned.
    GameFlag* first = flags.Add(4, 1);
    flags.Add(4, 2);
    EXPECT_EQ(flags.Count(), 2);
    EXPECT_EQ(flags.Find(4), first);
}

TEST(GameFlagsTest, ClearEmptiesTheListAndLaterAddsStartAfresh)
{
    GameFlags flags;
    // Keys 0 to 999 include 5 and 9, so the checks below look for keys that really were in the
    // list before Clear.
    for (int key = 0; key < 1000; ++key)
        flags.Add(key, key);
    flags.Clear();
    EXPECT_EQ(flags.Count(), 0);
    EXPECT_EQ(flags.Find(5), nullptr);
    flags.Add(9, 9);
    EXPECT_EQ(Entries(flags), (std::vector<std::pair<int, int>>{{9, 9}}));
}

TEST(GameFlagsTest, HoldsNeedsThePresentKeyWithThatValue)
{
    GameFlags flags;
    flags.Add(1, 0);
    flags.Add(2, 1);
    struct Case {
        int key;
        int value;
        bool holds;
    };
    const Case cases[] = {
        {1, 0, true},                 // present with value 0
        {1, 1, false},                // present, other value
        {2, 1, true},  {3, 0, false}, // absent fails even for 0
        {3, 1, false}, {-1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flags.Holds(c.key, c.value), c.holds) << "key " << c.key << " value " << c.value;
}

} // namespace
