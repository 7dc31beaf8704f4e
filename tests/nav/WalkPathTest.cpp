/*
 * Checks how a WalkPath grows at its end, how its count and marks follow a removal, and that a
 * very long path can be destroyed.
 */
#include <gtest/gtest.h>

#include "nav/WalkPath.h"

namespace {

TEST(WalkPath, AppendsInOrderAndRemovesTheSegmentAfterAnother)
{
    WalkPath path;
    PathSegment* a = path.Append({0, 0}, {1, 1}, 1);
    PathSegment* b = path.Append({1, 1}, {2, 2}, 1);
    PathSegment* c = path.Append({2, 2}, {3, 3}, 2);
    EXPECT_EQ(path.Count(), 3);
    EXPECT_EQ(path.First(), a);
    EXPECT_EQ(path.Last(), c);
    EXPECT_EQ(a->Next(), b);
    EXPECT_EQ(c->animationIndex, 2);

    // c becomes both last and current, so one removal has to move both marks.
    path.SetCurrent(c);
    path.RemoveNext(b);
    EXPECT_EQ(path.Count(), 2);
    EXPECT_EQ(b->Next(), nullptr);
    EXPECT_EQ(path.Last(), b) << "removing the last segment moves the last mark back";
    EXPECT_EQ(path.Current(), b) << "the current segment never dangles";
    // Nothing follows b any more, so this must change nothing.
    path.RemoveNext(b);
    EXPECT_EQ(path.Count(), 2);
}

TEST(WalkPath, ALongPathIsDestroyedWithoutDeepRecursion)
{
    auto path = std::make_unique<WalkPath>();
    // One nested destructor call per segment could overflow the stack at this length.
    for (int i = 0; i < 200000; ++i)
        path->Append({0, 0}, {1, 1}, 1);
    EXPECT_EQ(path->Count(), 200000);
    path.reset();
}

} // namespace
