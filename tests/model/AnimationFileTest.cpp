/*
 * Writes animation files, loads them against a strip model and checks which tracks get a frame and
 * keys. The fixture loads the model before any clip, because LoadClip looks up frames by name at
 * that moment. Play then fixes the start at clock time 0, Advance poses the frames, and Render
 * makes the posed mesh that the first test reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/AnimatedModel.h"
#include "model/AnimationList.h"
#include "model/RecordingDevice.h"
#include "model/TestModelFiles.h"
#include "platform/Clock.h"

namespace {

using platform::Matrix;

class AnimationFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetClockSource(&clock_);
        WriteStripModel(dir_.File("strip.x"), {});
        model_.Load(dir_.File("strip.x"));
        upper_ = model_.GetHierarchy()->FindFrame("Upper");
        lower_ = model_.GetHierarchy()->FindFrame("Lower");
    }
    void TearDown() override { platform::SetClockSource(nullptr); }

    platform::ManualClock clock_{0};
    TempDir dir_;
    RecordingDevice device_;
    // Declared after device_, whose address it holds, so it is also destroyed before it.
    AnimatedModel model_{&device_};
    ModelFrame* upper_ = nullptr;
    ModelFrame* lower_ = nullptr;
};

TEST_F(AnimationFileTest, BindsMatrixKeysToTheModelsFramesByName)
{
    // Vectors are rows here, so the rotation applies first and the translation second: the frame
    // turns about its own joint, which stays at y = 10.
    WriteAnimation(dir_.File("bend.x"), {{"Upper",
                                          {{0, platform::MatrixTranslation(0, 10, 0)},
                                           {1000, RotationZ(1.0f) * platform::MatrixTranslation(0, 10, 0)}}}});
    AnimationList list;
    AnimationClip* clip = list.AddClip(&model_, 1, dir_.File("bend.x"));
    ASSERT_EQ(clip->SetCount(), 1u);
    const ClipSet& set = *clip->Sets()[0];
    EXPECT_EQ(set.name, "Clip");
    ASSERT_EQ(set.TrackCount(), 1u);
    const ClipTrack& track = *set.tracks[0];
    EXPECT_EQ(track.targetFrame, upper_);
    EXPECT_EQ(track.lastKeyTime, 1000u);
    EXPECT_FALSE(track.name.has_value());

    clip->Play(true);
    // Elapsed 1000 is exactly the last key, which does not count as passed yet, so even a looping
    // clip shows the fully bent pose. An offset of (1, 10) from the joint, turned by 1 radian, has
    // x = cos 1 - 10 sin 1, about -7.87.
    clip->Advance(1000);
    EXPECT_EQ(upper_->transformation, RotationZ(1.0f) * platform::MatrixTranslation(0, 10, 0));
    ASSERT_TRUE(model_.Render());
    // The tip follows the bent bone.
    EXPECT_NEAR(model_.MeshContainer()->skinnedMesh->vertices[5].position.x,
                1.0f * std::cos(1.0f) - 10.0f * std::sin(1.0f), 1e-4f);
}

TEST_F(AnimationFileTest, RotationScaleAndPositionKeysLeaveTheFramesAlone)
{
    // Moves by 3 on each axis, so a single write to Lower would break its identity pose.
    Matrix key = platform::MatrixTranslation(3, 3, 3);
    std::vector<TrackRecipe> tracks;
    for (std::uint32_t type : {0u, 1u, 2u})
        tracks.push_back({"Lower", {{0, key}, {100, key}}, type});
    WriteAnimation(dir_.File("other.x"), tracks);
    AnimationClip clip(&model_);
    clip.LoadClip(dir_.File("other.x"));
    clip.Play(false);
    clip.Advance(50);
    EXPECT_EQ(lower_->transformation, Matrix::Identity());
    ASSERT_EQ(clip.SetCount(), 1u);
    EXPECT_EQ(clip.Sets()[0]->TrackCount(), 3u);
    for (const auto& track : clip.Sets()[0]->tracks)
        EXPECT_TRUE(track->keys.empty());
}

TEST_F(AnimationFileTest, AClipMadeBeforeItsModelWasLoadedBindsNothing)
{
    WriteAnimation(dir_.File("bend.x"), {{"Upper", {{0, Matrix::Identity()}}}});
    // With no frames to search, the name lookup fails. The track is still added, but gets neither
    // a frame nor keys, and its place in the set remains.
    AnimatedModel unloaded(&device_);
    AnimationClip clip(&unloaded);
    clip.LoadClip(dir_.File("bend.x"));
    ASSERT_EQ(clip.SetCount(), 1u);
    EXPECT_EQ(clip.Sets()[0]->tracks[0]->targetFrame, nullptr);
    EXPECT_TRUE(clip.Sets()[0]->tracks[0]->keys.empty());
}

} // namespace
