/*
 * Checks what a waypoint reports before any search has run, and how it keeps the links appended to
 * it.
 */
#include <gtest/gtest.h>

#include "nav/Waypoint.h"

namespace {

TEST(Waypoint, StartsUnreachedAndReadsItsRecord)
{
    // An identifier with all bits set reads back as -1, because Id() is signed.
    WaypointRecord record{.x = 120, .y = 450, .waypointId = 0xFFFFFFFFu};
    Waypoint waypoint(&record);
    EXPECT_EQ(waypoint.GetCost(), -1);
    EXPECT_EQ(waypoint.SettledDistance(), 0);
    EXPECT_EQ(waypoint.Id(), -1);
    EXPECT_EQ(waypoint.Position(), (Point2{120.0f, 450.0f}));
    EXPECT_EQ(waypoint.Record(), &record);
}

TEST(Waypoint, LinksKeepFileOrderAndRefuseNullRecords)
{
    WaypointRecord record{};
    WaypointLinkRecord to3{3}, to1{1};
    Waypoint waypoint(&record);
    waypoint.AppendLink(&to3);
    // The null adds no entry, so the next link takes index 1.
    waypoint.AppendLink(nullptr);
    waypoint.AppendLink(&to1);
    ASSERT_EQ(waypoint.LinkCount(), 2);
    EXPECT_EQ(waypoint.Links()[0].TargetId(), 3);
    EXPECT_EQ(waypoint.Links()[1].Record(), &to1);
    EXPECT_EQ(waypoint.Links()[0].Target(), nullptr);
}

} // namespace
