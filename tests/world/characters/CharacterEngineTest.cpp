/*
 * Runs the built character files through the engine's own Character class on a headless platform.
 * One parameterised test loads a profile, looks at the model, skin texture and frames it brings
 * in, then sets and renders the clips listed for it. A second test walks one character at the
 * game's speed and measures how far the planted foot slides. Both change the working directory
 * first, since profiles are opened by bare file name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/CharacterClips.h"
#include "gfx/Texture.h"
#include "model/Character.h"
#include "model/SkinnedMeshContainer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "world/characters/CharacterFilesFixture.h"

namespace {

// The game reads the profile's file names relative to its working directory.
class InDataDirectory {
public:
    // The old path is saved in the initialiser, before the body changes directory. Declared first
    // in a test, this object is destroyed last, so the character and platform are gone before the
    // path is restored.
    InDataDirectory()
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(CharacterFilesFixture::Directory());
    }
    ~InDataDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

struct EngineCase {
    const char* profile;
    std::vector<std::int32_t> clips;
};

class CharacterInEngine : public testing::TestWithParam<EngineCase> {};

TEST_P(CharacterInEngine, ProfileLoadsModelTextureAndClips)
{
    const InDataDirectory here;
    platform::HeadlessPlatform platform;
    Character character(&platform.Device(), nullptr);
    character.LoadProfile(GetParam().profile);
    ASSERT_NE(character.Model(), nullptr);
    const SkinnedMeshContainer* mesh = character.Model()->MeshContainer();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->textures.size(), 1u);
    EXPECT_NE(mesh->textures[0], nullptr) << "the skin texture loads";
    for (const char* frame : {"Hips", "Head", "HandL", "FootR"})
        EXPECT_NE(character.Model()->GetHierarchy()->FindFrame(frame), nullptr) << frame;
    // The loop below visits only the listed indices, so this count is what catches an extra clip.
    EXPECT_EQ(character.Animations().ClipCount(), GetParam().clips.size());
    for (std::int32_t index : GetParam().clips) {
        character.SetAnimation(index);
        EXPECT_NE(character.CurrentClip(), nullptr) << index;
        // Half a second passes between choosing a clip and drawing it, so the render works with a
        // clock that has moved on.
        platform.AdvanceClock(500);
        EXPECT_TRUE(character.Model()->Render());
    }
}

// The case number serves as the test name because profile names hold spaces and dots, which
// GoogleTest does not accept there.
INSTANTIATE_TEST_SUITE_P(AllProfiles, CharacterInEngine,
                         testing::Values(EngineCase{"VEX Character Profile.x", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                         EngineCase{"Marlo Character Profile.x", {1, 2, 3, 4}},
                                         EngineCase{"DR OZZ Character Profile.x", {1, 2, 3, 4}},
                                         EngineCase{"Guard Character Profile.x", {1}}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(CharacterInEngine, WalkingAtTheGameSpeedKeepsThePlantedFootStill)
{
    const InDataDirectory here;
    platform::HeadlessPlatform platform;
    Character vex(&platform.Device(), nullptr);
    vex.LoadProfile("VEX Character Profile.x");
    ASSERT_NE(vex.Model(), nullptr);
    const ModelFrame* foot = vex.Model()->GetHierarchy()->FindFrame("FootL");
    ASSERT_NE(foot, nullptr);
    // The clock is zeroed before the clip is set, so ms in the loop counts from the clip's start.
    platform.Clock().Set(0);
    vex.SetPosition(0, 0, 0);
    vex.SetAnimation(1);
    // The left foot stands from the clip's start through 60% of its cycle; the game moves the
    // character 4 units per 100 ms while the clip plays.
    const auto stance = static_cast<std::uint32_t>(kStanceFraction * kWalkCycle);
    platform::Vec3 start;
    float drift = 0;
    for (std::uint32_t ms = 0; ms <= stance; ms += 16) {
        platform.Clock().Set(ms);
        // At 500 ms this puts the character at z = -20, the same 4 units per 100 ms.
        vex.SetPosition(0, 0, -0.04f * static_cast<float>(ms));
        vex.Render();
        // Row 3 of the matrix holds the translation. It is read after Render, once the pose for
        // this step is in place.
        const platform::Vec3 p{foot->combined.m[3][0], foot->combined.m[3][1], foot->combined.m[3][2]};
        if (ms == 0) start = p;
        drift = std::max(drift, platform::Length(p - start));
    }
    EXPECT_LT(drift, 0.4f) << "world units, a centimetre";
    EXPECT_LT(start.y, 4.5f);
}

} // namespace
