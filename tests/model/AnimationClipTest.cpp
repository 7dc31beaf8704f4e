/*
 * Builds animation clips by hand on a model of two frames and checks how keys become frame
 * transformations, when a looping clip restarts and how a clip is looked up by index. The
 * fixture's manual clock stands at 1000, so Play starts each clip at 1000 and the time passed to
 * Advance, less that start, is the elapsed time. Tests that expect a restart set the clock and
 * pass the same time to Advance, so both agree on the new start.
 */
#include <gtest/gtest.h>

#include "model/AnimatedModel.h"
#include "model/AnimationList.h"
#include "platform/Clock.h"

namespace {

using platform::Matrix;

// All sixteen elements are equal, so one number describes a whole pose: halfway between Filled(1)
// and Filled(3) lies Filled(2), in every element.
Matrix Filled(float value)
{
    Matrix m;
    for (auto& row : m.m)
        for (float& element : row)
            element = value;
    return m;
}

class AnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock source is global and points into this fixture, so TearDown has to clear it
        // before clock_ is destroyed.
        platform::SetClockSource(&clock_);
        auto hierarchy = std::make_unique<FrameHierarchy>();
        // The frames belong to the hierarchy, which moves into the model below. Moving a
        // unique_ptr leaves the object where it is, so these plain pointers stay usable.
        first_ = hierarchy->AddTopLevelFrame(std::make_unique<ModelFrame>("First"));
        second_ = first_->AppendChild(std::make_unique<ModelFrame>("Second"));
        model_.Assemble(std::move(hierarchy), nullptr, nullptr, "frames");
    }
    void TearDown() override { platform::SetClockSource(nullptr); }

    ClipTrack* AddTrack(ClipSet* set, ModelFrame* frame, std::vector<MatrixKey> keys)
    {
        ClipTrack* track = set->AddTrack(std::nullopt);
        // Bound by hand here; a clip read from a file finds its frame by name instead.
        track->targetFrame = frame;
        track->SetKeys(std::move(keys));
        return track;
    }

    platform::ManualClock clock_{1000};
    AnimatedModel model_{nullptr};
    ModelFrame* first_ = nullptr;
    ModelFrame* second_ = nullptr;
};

TEST_F(AnimationClipTest, PosesFromTheKeysAroundTheElapsedTime)
{
    AnimationClip clip(&model_);
    // File order is not time order.
    AddTrack(clip.AddSet("Set"), first_, {{200, Filled(3)}, {100, Filled(1)}, {400, Filled(7)}});
    clip.Play(false);
    // No blend of the keys 1, 3 and 7 gives -5, so any write before the first key would show.
    const Matrix untouched = Filled(-5);
    first_->transformation = untouched;

    // Between keys the blend is linear in time: 250 lies a quarter of the way from 200 to 400, so
    // 3 + 4 * 0.25 = 4, and 399 gives 3 + 4 * 199 / 200 = 6.98.
    struct {
        std::uint32_t elapsed;
        Matrix expected;
    } const cases[] = {
        {50, untouched},  // before the first key: left as it was
        {100, Filled(1)}, // at a key: that key
        {150, Filled(2)}, // between: every element blended
        {200, Filled(3)}, {250, Filled(4)}, {399, Filled(6.98f)}, {400, Filled(7)}, // the last key
        {900, Filled(7)},                                                           // after it, held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        clip.Advance(1000 + c.elapsed);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(first_->transformation.m[r][col], c.expected.m[r][col], 1e-4f);
    }
}

TEST_F(AnimationClipTest, OfTwoKeysWithTheSameTimeTheFirstIsUsed)
{
    AnimationClip clip(&model_);
    AddTrack(clip.AddSet(std::nullopt), first_, {{100, Filled(1)}, {100, Filled(9)}, {300, Filled(5)}});
    clip.Play(false);
    clip.Advance(1100);
    EXPECT_EQ(first_->transformation, Filled(1));
    // Halfway from 100 to 300, the first key gives (1 + 5) / 2 = 3; the second, with 9, would have
    // given 7.
    clip.Advance(1200);
    EXPECT_EQ(first_->transformation, Filled(3));
    // Time may also run backwards: 50 lies before both keys of time 100, so the frame keeps the 3
    // of the previous call.
    clip.Advance(1050);
    EXPECT_EQ(first_->transformation, Filled(3)) << "before every key nothing is written";
}

TEST_F(AnimationClipTest, LoopingRestartsOnlyAfterEveryTrackPassedItsLastKey)
{
    AnimationClip clip(&model_);
    ClipSet* set = clip.AddSet("Walk");
    AddTrack(set, first_, {{0, Filled(0)}, {200, Filled(2)}});
    AddTrack(set, second_, {{0, Filled(0)}, {400, Filled(4)}});
    clip.Play(true);

    clock_.Set(1300);
    clip.Advance(1300);
    EXPECT_EQ(clip.StartTime(), 1000u) << "the second track is still running";
    clock_.Set(1400);
    clip.Advance(1400);
    EXPECT_EQ(clip.StartTime(), 1000u) << "at the last key the set is not yet finished";
    EXPECT_EQ(second_->transformation, Filled(4));
    // The set ends only when the elapsed time exceeds the last key of its longest track: 400 is
    // still inside, 401 is past it.
    clock_.Set(1401);
    clip.Advance(1401);
    EXPECT_EQ(clip.StartTime(), 1401u);
    clip.Advance(1401);
    EXPECT_EQ(first_->transformation, Filled(0)) << "after the restart the keys of time 0 show";
}

TEST_F(AnimationClipTest, AClipThatDoesNotLoopHoldsItsLastKeys)
{
    AnimationClip clip(&model_);
    AddTrack(clip.AddSet("Once"), first_, {{0, Filled(0)}, {100, Filled(1)}});
    clip.Play(false);
    clock_.Set(5000);
    clip.Advance(5000);
    EXPECT_EQ(clip.StartTime(), 1000u);
    EXPECT_EQ(first_->transformation, Filled(1));
}

TEST_F(AnimationClipTest, ALaterSetCountsFromTheStartAnEarlierSetJustRestarted)
{
    AnimationClip clip(&model_);
    AddTrack(clip.AddSet("Short"), first_, {{0, Filled(0)}, {100, Filled(1)}});
    AddTrack(clip.AddSet("Long"), second_, {{0, Filled(10)}, {1000, Filled(20)}});
    clip.Play(true);
    clock_.Set(1500);
    // Sets advance in the order they were added. Short ended at 100, so elapsed 500 restarts the
    // clip at 1500 before Long is posed; from the old start Long would show 10 + 10 * 500 / 1000 =
    // 15.
    clip.Advance(1500);
    EXPECT_EQ(clip.StartTime(), 1500u);
    EXPECT_EQ(second_->transformation, Filled(10)) << "elapsed 0 from the new start";
}

TEST_F(AnimationClipTest, TracksWithoutFrameOrKeys)
{
    AnimationClip clip(&model_);
    ClipSet* set = clip.AddSet(std::nullopt);
    ClipTrack* unbound = set->AddTrack("Unbound");
    unbound->SetKeys({{0, Filled(1)}, {5000, Filled(2)}});
    AddTrack(set, first_, {});
    first_->transformation = Filled(8);
    clip.Play(true);
    clock_.Set(1000);
    clip.Advance(1000);
    EXPECT_EQ(clip.StartTime(), 1000u);
    EXPECT_EQ(first_->transformation, Filled(8)) << "a track without keys writes nothing";
    // Elapsed 1 is far from the unbound track's last key at 5000, yet the set restarts, because
    // only tracks with a frame can keep it running.
    clock_.Set(1001);
    clip.Advance(1001);
    EXPECT_EQ(clip.StartTime(), 1001u) << "an unbound track does not hold the set back; an empty one has ended";
}

TEST_F(AnimationClipTest, ASecondKeyListReplacesTheKeysButNotTheEndTime)
{
    ClipTrack track(std::nullopt);
    track.SetKeys({{0, Filled(0)}, {900, Filled(1)}});
    // The end time keeps the largest key time seen so far: the 300 of the shorter list does not
    // lower the 900.
    track.SetKeys({{0, Filled(0)}, {300, Filled(1)}});
    EXPECT_EQ(track.keys.size(), 2u);
    EXPECT_EQ(track.keys[1].time, 300u);
    EXPECT_EQ(track.lastKeyTime, 900u);
}

TEST_F(AnimationClipTest, TheListFindsTheFirstClipOfAnIndex)
{
    AnimationList list;
    AnimationClip* first = list.AddClip(&model_, 5, "");
    // An index may occur twice. Both clips are kept, and FindClip returns the one added earlier.
    AnimationClip* second = list.AddClip(&model_, 5, "");
    list.AddClip(&model_, 6, "");
    EXPECT_NE(first, second);
    EXPECT_EQ(list.FindClip(5), first);
    EXPECT_EQ(list.FindClip(5), first);
    EXPECT_EQ(list.FindClip(6)->GetIndex(), 6);
    EXPECT_EQ(list.FindClip(7), nullptr);
    list.ClearClips();
    EXPECT_EQ(list.FindClip(5), nullptr);
}

} // namespace
