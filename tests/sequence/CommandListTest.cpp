/*
 * Builds lists of sequence commands and checks the chain of nodes they make: what a new list
 * holds, how Append links nodes both ways, and that a list points at records owned by its caller
 * without ever freeing them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sequence/CommandList.h"

namespace {

TEST(CommandListTest, NewListIsEmptyAndDisabled)
{
    CommandList list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.NextList(), nullptr);
    EXPECT_TRUE(list.Conditions().empty());
    EXPECT_FALSE(list.IsEnabled());
}

TEST(CommandListTest, AppendKeepsOrderLinksBothWaysAndRefusesNull)
{
    SequenceCommand a{.type = CommandType::Wait};
    SequenceCommand b{.type = CommandType::ShowText, .text = "b"};
    CommandList list;
    CommandNode* first = list.Append(&a);
    // The refused null sits between two good appends, so the links from first to second and the
    // count of 3 also show that it left no node behind.
    EXPECT_EQ(list.Append(nullptr), nullptr);
    CommandNode* second = list.Append(&b);
    CommandNode* third = list.Append(&a);

    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.First(), first);
    EXPECT_EQ(first->Next(), second);
    EXPECT_EQ(second->Next(), third);
    EXPECT_EQ(third->Next(), nullptr);
    EXPECT_EQ(third->Previous(), second);
    EXPECT_EQ(second->Previous(), first);
    EXPECT_EQ(first->Previous(), nullptr);
    // The same record twice: two nodes, one record.
    EXPECT_EQ(first->Record(), &a);
    EXPECT_EQ(third->Record(), &a);
}

TEST(CommandListTest, DestroyingTheListLeavesRecordsAlone)
{
    SequenceCommand record{.type = CommandType::ShowText, .text = "kept", .p1 = 7};
    {
        auto list = std::make_unique<CommandList>();
        // Every node points at the one record on the stack, so a list that freed its records would
        // break here at once.
        for (int i = 0; i < 10000; ++i)
            list->Append(&record);
    }
    EXPECT_EQ(record.text, "kept");
    EXPECT_EQ(record.p1, 7u);
}

} // namespace
