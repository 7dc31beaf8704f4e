/*
 * Loads characters from profile files written on the spot and checks what LoadProfile builds from
 * them: the model, the clips bound to its frames and the sounds registered with the sound player.
 * A test starts from the fixture's recipe, changes the part it is about and passes it to the
 * loading helper, which writes the file and reads it back. Characters are locals holding raw
 * pointers to the fixture's device and sound player, so they die before what they point to. Where
 * poses matter, the test advances a manual clock and then calls Render, since the clock does not
 * move by itself.
 */
#include <gtest/gtest.h>

#include "input/SoundPlayer.h"
#include "model/Character.h"
#include "model/RecordingDevice.h"
#include "model/TestModelFiles.h"
#include "platform/Clock.h"

namespace {

class CharacterProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetClockSource(&clock_);
        device_.UseTopView();
        WriteStripModel(dir_.File("strip.x"), {});
        // Both keys lack the translation by (0, 10, 0) that Upper has in the model file, so the
        // frame cannot be mistaken for its file pose at either key.
        WriteAnimation(dir_.File("walk.x"), {{"Upper", {{0, platform::Matrix::Identity()}, {500, RotationZ(1.0f)}}}});
        WriteAnimation(dir_.File("talk.x"), {{"Lower", {{0, platform::Matrix::Identity()}}}});
    }
    // The clock source is a global pointer to a fixture member, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { platform::SetClockSource(nullptr); }

    ProfileRecipe Recipe() const
    {
        ProfileRecipe recipe;
        recipe.model = dir_.File("strip.x");
        recipe.animations = {{1, dir_.File("walk.x")}, {2, dir_.File("talk.x")}};
        recipe.sounds = {{"step.wav", 40}, {"sigh.wav", 41}};
        return recipe;
    }

    // A failed load is reported with EXPECT, because gtest's ASSERT macros need a function
    // returning void. The character comes back even then, so tests that go on to use the model
    // check it for null themselves. A null sound player is allowed.
    std::unique_ptr<Character> Load(const ProfileRecipe& recipe, SoundPlayer* sounds)
    {
        WriteProfile(dir_.File("profile.x"), recipe);
        auto character = std::make_unique<Character>(&device_, sounds);
        EXPECT_TRUE(character->LoadProfile(dir_.File("profile.x")));
        return character;
    }

    platform::ManualClock clock_{0};
    TempDir dir_;
    RecordingDevice device_;
    SoundPlayer sounds_{nullptr};
};

TEST_F(CharacterProfileTest, ReadsModelAnimationsAndSoundsWhicheverListComesFirst)
{
    for (bool soundsFirst : {false, true}) {
        SCOPED_TRACE(soundsFirst ? "sounds first" : "animations first");
        ProfileRecipe recipe = Recipe();
        recipe.soundsFirst = soundsFirst;
        auto character = Load(recipe, &sounds_);
        ASSERT_NE(character->Model(), nullptr);
        ASSERT_NE(character->Model()->MeshContainer(), nullptr);
        EXPECT_EQ(character->Animations().ClipCount(), 2u);
        AnimationClip* walk = character->Animations().FindClip(1);
        ASSERT_NE(walk, nullptr);
        // Comparing pointers shows that the track was bound to the frame of this character's own
        // model, whichever list was read first.
        EXPECT_EQ(walk->Sets()[0]->tracks[0]->targetFrame, character->Model()->GetHierarchy()->FindFrame("Upper"));
        EXPECT_EQ(sounds_.Count(), 2);
        EXPECT_NE(sounds_.FindSound(40), nullptr);
        EXPECT_NE(sounds_.FindSound(41), nullptr);
        // Destroyed by hand so that the count can be read while the sound player is still alive;
        // the second pass then starts from 0 as well.
        character.reset();
        EXPECT_EQ(sounds_.Count(), 0) << "the character takes its sounds away with it";
    }
}

TEST_F(CharacterProfileTest, OnlyTheFirstProfileObjectIsUsed)
{
    ProfileRecipe recipe = Recipe();
    recipe.secondProfileModel = dir_.File("missing.x");
    // The capture begins before the load that could print, and ends before the first ASSERT, which
    // might leave the test with stderr still redirected.
    testing::internal::CaptureStderr();
    auto character = Load(recipe, &sounds_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("missing.x"), std::string::npos) << "the second profile's model is never opened: " << err;
    ASSERT_NE(character->Model(), nullptr);
    EXPECT_NE(character->Model()->MeshContainer(), nullptr);
    EXPECT_EQ(sounds_.Count(), 2);
}

TEST_F(CharacterProfileTest, ASecondLoadProfileChangesNothing)
{
    auto character = Load(Recipe(), &sounds_);
    AnimatedModel* model = character->Model();
    AnimationClip* walk = character->Animations().FindClip(1);
    character->SetAnimation(1);
    // The repeated call still reports success. The pointers taken before it must stay the same, as
    // a rebuilt model or clip list would leave the current clip pointing at freed objects.
    EXPECT_TRUE(character->LoadProfile(dir_.File("profile.x")));
    EXPECT_EQ(character->Model(), model);
    EXPECT_EQ(character->Animations().ClipCount(), 2u);
    EXPECT_EQ(character->CurrentClip(), walk);
    EXPECT_EQ(sounds_.Count(), 2);
    clock_.Advance(250);
    character->Render(); // the clip still poses frames that exist (ASan would see otherwise)
}

TEST_F(CharacterProfileTest, EverySoundListRegistersEveryEntrySoFar)
{
    ProfileRecipe recipe = Recipe();
    recipe.secondSoundList = true;
    auto character = Load(recipe, &sounds_);
    EXPECT_EQ(character->ProfileSounds().size(), 4u);
    // The first list registers its 2 entries. The second brings the profile to 4 and registers the
    // whole 4 again, so the player ends with 6 and the same identifiers occur more than once.
    EXPECT_EQ(sounds_.Count(), 2 + 4);
}

TEST_F(CharacterProfileTest, ASoundWithoutAFileIsNotAddedButItsIdentifierIsStillRemoved)
{
    ProfileRecipe recipe = Recipe();
    recipe.sounds = {{"", 77}, {"step.wav", 40}};
    auto character = Load(recipe, &sounds_);
    EXPECT_EQ(sounds_.Count(), 1);
    EXPECT_EQ(sounds_.FindSound(77), nullptr);
    // Removal goes by identifier alone: the profile's entry 77 never reached the player, yet
    // destroying the character takes away this sound, added by other hands under the same number.
    sounds_.AddSound("someone-elses.wav", 77, 0);
    character.reset();
    EXPECT_EQ(sounds_.FindSound(77), nullptr);
    EXPECT_EQ(sounds_.Count(), 0);
}

TEST_F(CharacterProfileTest, ACharacterWithoutASoundPlayerOnlyListsItsSounds)
{
    auto character = Load(Recipe(), nullptr);
    EXPECT_EQ(character->ProfileSounds().size(), 2u);
    EXPECT_EQ(character->ProfileSounds()[1].fileName, "sigh.wav");
    EXPECT_EQ(character->ProfileSounds()[1].id, 41);
}

TEST_F(CharacterProfileTest, TheWalkClipPlaysWhileWalkingAndTheFilePoseShowsAfterwards)
{
    auto character = Load(Recipe(), &sounds_);
    ModelFrame* upper = character->Model()->GetHierarchy()->FindFrame("Upper");
    const platform::Matrix filePose = upper->initial;
    character->WalkStraight(1, 600.0f, 500.0f);
    // Halfway between the clip's keys at 0 and 500 ms, and well within the walk: about 146 units
    // at 40 units a second take some 3.6 seconds.
    clock_.Advance(250);
    character->Render();
    EXPECT_NE(upper->transformation, filePose);
    EXPECT_FALSE(device_.draws.empty());
    character->Stop();
    // There is no Render after Stop, so Stop itself has to put the frame back.
    EXPECT_EQ(upper->transformation, filePose);
}

} // namespace

// A clip allowed a lower rate shows one pose a step while the scene is still: the frames in
// between skin nothing new, so the device has nothing new to draw. Moving, it shows every one.
TEST_F(CharacterProfileTest, AStillSceneShowsTheAllowedClipOnePoseAStep)
{
    auto character = Load(Recipe(), nullptr);
    ASSERT_NE(character->Model(), nullptr);
    character->SetStillStep(1, 48);
    character->SetAnimation(1);
    const SkinnedMeshContainer* mesh = character->Model()->MeshContainer();
    ASSERT_NE(mesh, nullptr);
    struct Case {
        const char* what;
        bool still;
        std::int32_t clip;
        std::vector<bool> newPoses; // after each 16 ms
    };
    // With a 48 ms step the frames at 16 and 32 ms keep the old pose and the one at 48 shows a new
    // one. The last case gives the allowance to clip 2 while clip 1 plays, so it must no longer
    // hold for clip 1.
    const Case cases[] = {
        {"still: a pose each 48 ms", true, 1, {false, false, true, false, false, true}},
        {"not still: every frame", false, 1, {true, true, true, true, true, true}},
        {"still, another clip: every frame", true, 2, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->SetStillStep(c.clip, 48);
        character->SetAnimation(1);
        character->SetSceneStill(c.still);
        // Shows the starting pose outside the count, so the steps below are measured from a frame
        // already drawn.
        character->Render();
        for (bool expectNew : c.newPoses) {
            const std::uint64_t before = mesh->Generation();
            // The eighteen steps of the three cases add up to 288 ms, short of the clip's last key
            // at 500, so the walk has a different pose to offer at each of them.
            clock_.Advance(16);
            character->Render();
            EXPECT_EQ(mesh->Generation() != before, expectNew) << "at " << clock_.Now();
        }
    }
}
