/*
 * Checks the room model in memory, with records built by hand and no room file or device. Cameras,
 * regions and waypoints wrap records that the tests own, and conditions are tested against a
 * GameFlags list. The order of calls matters in two places: links are bound by ResolveLinks after
 * the waypoints are appended, and the enabled state is read after UpdateConditions or
 * UpdateRegions has evaluated the flags.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "room/CameraView.h"
#include "room/FlagCondition.h"
#include "room/Region.h"
#include "room/RoomData.h"
#include "sequence/CommandList.h"
#include "state/GameFlags.h"

namespace {

CameraRecord MakeCamera(std::uint32_t id)
{
    CameraRecord record;
    record.cameraId = id;
    return record;
}

TEST(RoomData, FindCameraReturnsTheFirstOfTwoEqualIds)
{
    RoomInfoRecord header;
    CameraRecord first = MakeCamera(4), other = MakeCamera(2), second = MakeCamera(4);
    RoomData room(&header);
    // The view refers to the caller's record and does not copy it, as the check against &other
    // shows, so the records are declared before the room and outlive it.
    CameraView* firstView = room.AppendCamera(&first);
    room.AppendCamera(&other);
    room.AppendCamera(&second);
    // A null record gives a null view and adds nothing: the count below stays at 3.
    EXPECT_EQ(room.AppendCamera(nullptr), nullptr);

    EXPECT_EQ(room.CameraCount(), 3);
    EXPECT_EQ(room.FindCamera(4), firstView);
    EXPECT_EQ(room.FindCamera(2)->Record(), &other);
    EXPECT_EQ(room.FindCamera(3), nullptr);
    // Appending cameras does not select one; the current camera stays null.
    EXPECT_EQ(room.CurrentCamera(), nullptr);
}

TEST(RoomData, SoundsKeepFileOrder)
{
    RoomInfoRecord header;
    // The second sound has an empty file name and is still kept. A null record is what the list
    // skips.
    SoundRecord a{"a.wav", 7}, b{"", 8};
    RoomData room(&header);
    room.AppendSound(&a);
    room.AppendSound(nullptr);
    room.AppendSound(&b);
    ASSERT_EQ(room.SoundCount(), 2);
    EXPECT_EQ(room.Sounds()[0], &a);
    EXPECT_EQ(room.Sounds()[1], &b);
}

TEST(CameraView, LinksBindToTheFirstOfTwoEqualWaypointIds)
{
    CameraRecord record = MakeCamera(1);
    // The ids are 1, 2 and 2, so a link to 2 has two candidates and must take the earlier one.
    WaypointRecord w1{10, 10, 1}, w2a{20, 20, 2}, w2b{30, 30, 2};
    WaypointLinkRecord to2{2}, to1{1}, to9{9};
    CameraView camera(&record);
    Waypoint* one = camera.AppendWaypoint(&w1);
    Waypoint* twoA = camera.AppendWaypoint(&w2a);
    Waypoint* twoB = camera.AppendWaypoint(&w2b);
    one->AppendLink(&to2);
    one->AppendLink(&to9);
    twoB->AppendLink(&to1);
    // A link holds just a target id until this call, which looks the id up among the waypoints
    // appended so far. The link of the second waypoint 2 is bound as well, though no lookup by id
    // finds that waypoint.
    camera.ResolveLinks();

    EXPECT_EQ(one->Links()[0].Target(), twoA);
    EXPECT_EQ(one->Links()[1].Target(), nullptr) << "a TargetID no waypoint has stays unbound";
    EXPECT_EQ(twoB->Links()[0].Target(), one);
    EXPECT_EQ(camera.FindWaypoint(2), twoA);
    EXPECT_EQ(camera.WaypointCount(), 3);
}

TEST(CameraView, AppendsRefuseNullRecords)
{
    CameraRecord record = MakeCamera(1);
    CameraView camera(&record);
    EXPECT_EQ(camera.AppendObstacle(nullptr), nullptr);
    EXPECT_EQ(camera.AppendWaypoint(nullptr), nullptr);
    EXPECT_EQ(camera.AppendOverlay(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(camera.AppendRegion(nullptr), nullptr);
    EXPECT_EQ(camera.ObstacleCount() + camera.WaypointCount() + camera.OverlayCount() + camera.RegionCount(), 0);
}

struct AbsentFlagCase {
    std::uint32_t key;
    std::uint32_t value;
};

// Flags 5 and 6 exist in the test and the parameters name other keys, so the result must be false
// for a missing flag and also for a null flag list.
class AbsentFlag : public testing::TestWithParam<AbsentFlagCase> {};

TEST_P(AbsentFlag, FailsWhateverTheValue)
{
    GameFlags flags;
    flags.Add(5, 0);
    flags.Add(6, -1);
    const FlagCondition condition{GetParam().key, GetParam().value};
    EXPECT_FALSE(condition.Holds(&flags));
    EXPECT_FALSE(condition.Holds(nullptr));
}

// Key 1 with value 0 shows that a missing flag does not count as 0. Key 7 with 0xFFFFFFFF shows
// the same for the bit pattern of -1.
INSTANTIATE_TEST_SUITE_P(Conditions, AbsentFlag,
                         testing::Values(AbsentFlagCase{1, 0}, AbsentFlagCase{1, 1}, AbsentFlagCase{7, 0xFFFFFFFFu},
                                         AbsentFlagCase{0, 0}));

TEST(FlagCondition, HoldsOnlyForAPresentFlagWithTheValue)
{
    GameFlags flags;
    flags.Add(5, 0);
    flags.Add(6, -1);
    EXPECT_TRUE((FlagCondition{5, 0}.Holds(&flags)));
    EXPECT_FALSE((FlagCondition{5, 1}.Holds(&flags)));
    EXPECT_TRUE((FlagCondition{6, 0xFFFFFFFFu}.Holds(&flags))) << "DWORD values compare by their bit pattern";
}

// One region with two action lists: the first needs flag 40 to be 1, the second has no conditions.
// Tests add conditions to the region itself as they need them.
class RegionConditions : public testing::Test {
protected:
    RegionConditions()
        : region_(&record_)
    {
        auto guarded = std::make_unique<CommandList>();
        guarded->AddCondition(&needs40is1_);
        // The plain pointer is taken before the move, because the region owns the list afterwards
        // and the unique_ptr is left empty.
        guardedList_ = guarded.get();
        auto open = std::make_unique<CommandList>();
        openList_ = open.get();
        region_.AppendActionList(std::move(guarded));
        region_.AppendActionList(std::move(open));
        // A null list is ignored, which is why the tests count 2 lists.
        region_.AppendActionList(nullptr);
    }

    // The order is top, left, bottom, right, cursor kind. The record and both conditions are
    // declared before region_, which points to them, so they are destroyed after it.
    RegionRecord record_{100, 200, 300, 400, 10};
    FlagCondition needs2is1_{2, 1};
    FlagCondition needs40is1_{40, 1};
    Region region_;
    CommandList* guardedList_;
    CommandList* openList_;
    GameFlags flags_;
};

TEST_F(RegionConditions, ARegionWithoutConditionsIsEnabled)
{
    region_.UpdateConditions(&flags_);
    EXPECT_TRUE(region_.IsEnabled());
    EXPECT_FALSE(guardedList_->IsEnabled());
    EXPECT_TRUE(openList_->IsEnabled()) << "a list with no conditions is always enabled";
    // Flag 40 is absent, so the search passes over the guarded list. NextList below still links
    // the lists in the order they were appended, enabled or not.
    EXPECT_EQ(region_.FirstEnabledActionList(), openList_);
    EXPECT_EQ(region_.ActionListCount(), 2);
    EXPECT_EQ(guardedList_->NextList(), openList_);
}

TEST_F(RegionConditions, ListsAreEvaluatedEvenWhenTheRegionFails)
{
    region_.AddCondition(&needs2is1_);
    // Flag 2 is absent, so the region fails, while flag 40 satisfies the guarded list. The list
    // state does not depend on the region's, so a caller has to check both.
    flags_.Add(40, 1);
    region_.UpdateConditions(&flags_);
    EXPECT_FALSE(region_.IsEnabled());
    EXPECT_TRUE(guardedList_->IsEnabled());
    EXPECT_EQ(region_.FirstEnabledActionList(), guardedList_);
}

TEST_F(RegionConditions, SettingTheFlagAndRefreshingEnablesIt)
{
    region_.AddCondition(&needs2is1_);
    region_.UpdateConditions(&flags_);
    EXPECT_FALSE(region_.IsEnabled());
    // The flag goes through three states: absent, present with 0, and present with 1. The region
    // is refreshed after each, and the last alone enables it.
    flags_.Add(2, 0);
    region_.UpdateConditions(&flags_);
    EXPECT_FALSE(region_.IsEnabled()) << "present with another value";
    flags_.Find(2)->SetValue(1);
    region_.UpdateConditions(&flags_);
    EXPECT_TRUE(region_.IsEnabled());
}

TEST_F(RegionConditions, EveryConditionMustHold)
{
    region_.AddCondition(&needs2is1_);
    region_.AddCondition(&needs40is1_);
    // Flag 2 alone meets one of the two conditions; adding flag 40 meets both.
    flags_.Add(2, 1);
    region_.UpdateConditions(&flags_);
    EXPECT_FALSE(region_.IsEnabled());
    flags_.Add(40, 1);
    region_.UpdateConditions(&flags_);
    EXPECT_TRUE(region_.IsEnabled());
}

TEST_F(RegionConditions, UpdateRegionsCoversEveryRegionOfTheCamera)
{
    CameraRecord cameraRecord = MakeCamera(1);
    RegionRecord second{0, 0, 10, 10, 0};
    CameraView camera(&cameraRecord);
    // This region shares record_ with region_ but has its own conditions, so needs2is1_ is added
    // to this one alone.
    Region* a = camera.AppendRegion(&record_);
    Region* b = camera.AppendRegion(&second);
    a->AddCondition(&needs2is1_);
    flags_.Add(2, 1);
    camera.UpdateRegions(&flags_);
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_TRUE(b->IsEnabled());
}

struct PointCase {
    std::uint32_t x, y;
    bool inside;
};

class RegionContains : public testing::TestWithParam<PointCase> {};

TEST_P(RegionContains, EdgesAreExcluded)
{
    // Top 100, left 200, bottom 300, right 400.
    const RegionRecord record{100, 200, 300, 400, 0};
    const Region region(&record);
    EXPECT_EQ(region.Contains(GetParam().x, GetParam().y), GetParam().inside);
}

// The first two points lie one pixel inside opposite corners; the next four lie exactly on the
// left, right, top and bottom edges. The largest unsigned x is past the right edge and must not
// wrap round into the rectangle.
INSTANTIATE_TEST_SUITE_P(Rectangle, RegionContains,
                         testing::Values(PointCase{201, 101, true}, PointCase{399, 299, true},
                                         PointCase{200, 150, false}, PointCase{400, 150, false},
                                         PointCase{300, 100, false}, PointCase{300, 300, false},
                                         PointCase{0xFFFFFFFFu, 150, false}));

} // namespace
