/*
 * Checks the generated character files as data, without the engine. ReadProfile turns a profile
 * into a model file name and a map from clip index to animation file, and the parameterised tests
 * open those files in turn. They compare templates, frame names, skin weights, size and animation
 * keys across the files, because a clip or a bone is tied to the model only by frame name. The
 * last two tests run the builder itself, once for repeatable output and once for a directory it
 * cannot write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>

#include "characters/CharacterBuilder.h"
#include "characters/CharacterFiles.h"
#include "characters/Characters.h"
#include "platform/Image.h"
#include "world/characters/CharacterFilesFixture.h"
#include "world/characters/ContentStyles.h"

namespace {

using platform::XDataObject;

const platform::XGuid kProfile = platform::XGuid::FromString("85739462-CA56-4991-BC7B-AFE7FBEA34DA");
const platform::XGuid kProfileAnims = platform::XGuid::FromString("3C64B17C-800C-440D-B073-CE4CDF83D49E");
const platform::XGuid kProfileAnim = platform::XGuid::FromString("CB6639A6-F89E-4A4A-8B2E-D41895AA1A76");
const platform::XGuid kProfileSounds = platform::XGuid::FromString("56449EB4-D478-4E4E-B23C-61C2DE14ECC1");

// What a profile is expected to offer. The clip name is compared with the name of the animation
// set inside the file, not with the file's name.
struct ProfileCase {
    const char* profile;
    std::map<std::uint32_t, std::string> clips; // index -> clip set name
};

const ProfileCase kProfiles[] = {
    {"VEX Character Profile.x",
     {{1, "Walk"},
      {2, "Explain"},
      {3, "ReachAndPress"},
      {4, "ReachWaist"},
      {5, "ReachLow"},
      {6, "Phone"},
      {7, "HandOver"},
      {8, "Receive"},
      {9, "Idle"},
      {10, "Flinch"}}},
    {"Marlo Character Profile.x", {{1, "Stand"}, {2, "Talk"}, {3, "HandOver"}, {4, "Receive"}}},
    {"DR OZZ Character Profile.x", {{1, "Stand"}, {2, "Talk"}, {3, "HandOver"}, {4, "Receive"}}},
    {"Guard Character Profile.x", {{1, "Sit"}}},
};

// Walks the whole tree below o, adding to the set the caller passes, so one set can gather the
// frames of several top-level objects.
void CollectFrames(const XDataObject& o, std::set<std::string>* names)
{
    if (o.TemplateGuid() == platform::xguid::Frame) names->insert(o.Name());
    for (const platform::XChild& c : o.Children())
        if (!c.reference && c.object) CollectFrames(*c.object, names);
}

// Looks at direct children only, unlike CharacterFilesFixture::FindFirst, so a match also proves
// that the object sits at the expected level.
const XDataObject* ChildOf(const XDataObject& o, const platform::XGuid& guid)
{
    for (const platform::XChild& c : o.Children())
        if (!c.reference && c.object && c.object->TemplateGuid() == guid) return c.object;
    return nullptr;
}

struct Profile {
    std::string model;
    std::map<std::uint32_t, std::string> animations;
};

// Uses EXPECT with early returns because ASSERT cannot be used in a function that returns a value.
// On failure the caller gets an empty Profile, which is why the first test asserts that the model
// name is not empty.
Profile ReadProfile(const std::string& file)
{
    Profile p;
    platform::XReadOutcome r = CharacterFilesFixture::Read(file);
    EXPECT_TRUE(r.Ok()) << r.Reason();
    if (!r.Ok()) return p;
    const XDataObject* profile = r.Value()->FirstOfTemplate(kProfile);
    EXPECT_NE(profile, nullptr);
    if (!profile) return p;
    p.model = std::string(profile->Member(0).String());
    const XDataObject* anims = ChildOf(*profile, kProfileAnims);
    EXPECT_NE(anims, nullptr);
    EXPECT_NE(ChildOf(*profile, kProfileSounds), nullptr);
    // Member 0 is the clip index and member 1 its file. A repeated index overwrites the earlier
    // entry, leaving the map smaller than the number of entries in the file.
    if (anims)
        for (const platform::XChild& c : anims->Children())
            if (c.object && c.object->TemplateGuid() == kProfileAnim)
                p.animations[c.object->Member(0).Uint32()] = std::string(c.object->Member(1).String());
    return p;
}

class CharacterFiles_ : public testing::TestWithParam<ProfileCase> {};

TEST_P(CharacterFiles_, ProfileDeclaresItsTemplatesAndNamesModelAndClips)
{
    const ProfileCase& c = GetParam();
    // The game's reader knows only the standard templates: the file must declare its own.
    std::ifstream file(CharacterFilesFixture::Path(c.profile));
    std::stringstream text;
    text << file.rdbuf();
    // The search is case-sensitive on the raw text, so the declarations have to spell these ids in
    // capitals. Parsing alone would not show whether the file itself carries them.
    for (const char* guid : {"85739462-CA56-4991-BC7B-AFE7FBEA34DA", "3C64B17C-800C-440D-B073-CE4CDF83D49E",
                             "CB6639A6-F89E-4A4A-8B2E-D41895AA1A76", "56449EB4-D478-4E4E-B23C-61C2DE14ECC1",
                             "03908E36-8DA2-48F1-BF94-C20ECAD788AD"})
        EXPECT_NE(text.str().find(guid), std::string::npos) << guid;

    const Profile p = ReadProfile(c.profile);
    ASSERT_FALSE(p.model.empty());
    EXPECT_TRUE(std::filesystem::exists(CharacterFilesFixture::Path(p.model))) << p.model;
    // Equal sizes, together with the lookup of each expected index below, mean that the two sets
    // of indices are the same.
    ASSERT_EQ(p.animations.size(), c.clips.size());
    for (const auto& [index, setName] : c.clips) {
        ASSERT_TRUE(p.animations.count(index)) << index;
        platform::XReadOutcome anim = CharacterFilesFixture::Read(p.animations.at(index));
        ASSERT_TRUE(anim.Ok()) << anim.Reason();
        const XDataObject* set = anim.Value()->FirstOfTemplate(platform::xguid::AnimationSet);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->Name(), setName) << "index " << index;
    }
}

TEST_P(CharacterFiles_, ModelHoldsFramesOneSkinnedMeshAndItsTexture)
{
    const Profile p = ReadProfile(GetParam().profile);
    platform::XReadOutcome r = CharacterFilesFixture::Read(p.model);
    ASSERT_TRUE(r.Ok()) << r.Reason();
    std::set<std::string> frames;
    for (const XDataObject* o : r.Value()->Objects())
        CollectFrames(*o, &frames);
    EXPECT_GE(frames.size(), 15u);
    EXPECT_LE(frames.size(), 25u);

    // The checks from here follow the nesting in the file: mesh, material list, material, texture
    // name. Each ASSERT guards the pointer that the next step dereferences.
    const XDataObject* mesh = CharacterFilesFixture::FindFirst(*r.Value(), platform::xguid::Mesh);
    ASSERT_NE(mesh, nullptr);
    const std::uint32_t vertices = mesh->Member("nVertices").Uint32();
    ASSERT_GT(vertices, 1000u);
    const XDataObject* uvs = ChildOf(*mesh, platform::xguid::MeshTextureCoords);
    ASSERT_NE(uvs, nullptr);
    EXPECT_EQ(uvs->Member("nTextureCoords").Uint32(), vertices);
    ASSERT_NE(ChildOf(*mesh, platform::xguid::MeshNormals), nullptr);

    const XDataObject* materials = ChildOf(*mesh, platform::xguid::MeshMaterialList);
    ASSERT_NE(materials, nullptr);
    const XDataObject* material = ChildOf(*materials, platform::xguid::Material);
    ASSERT_NE(material, nullptr);
    const XDataObject* texture = ChildOf(*material, platform::xguid::TextureFilename);
    ASSERT_NE(texture, nullptr);
    core::Outcome<platform::ImageInfo> read =
        platform::ReadImageInfo(CharacterFilesFixture::Path(std::string(texture->Member(0).String())));
    ASSERT_TRUE(read) << read.Reason();
    const platform::ImageInfo& info = read.Value();
    EXPECT_EQ(info.format, platform::PixelFormat::A8R8G8B8);
    EXPECT_EQ(info.width, 512u);

    // One running total per vertex, filled from all the bones. A vertex bound 0.75 to one bone and
    // 0.25 to another ends at 1.0; one that no bone claims stays at 0 and fails the last check.
    std::vector<float> sums(vertices, 0.0f);
    std::size_t bones = 0;
    for (const platform::XChild& c : mesh->Children()) {
        if (!c.object || c.object->TemplateGuid() != platform::xguid::SkinWeights) continue;
        ++bones;
        const std::string bone(c.object->Member("transformNodeName").String());
        // Skin weights refer to their bone by name, so a name absent from the model's frames would
        // leave those vertices with nothing to follow.
        EXPECT_TRUE(frames.count(bone)) << bone;
        const auto indices = c.object->Member("vertexIndices").Uint32s();
        const auto weights = c.object->Member("weights").Floats();
        ASSERT_EQ(indices.size(), weights.size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // Must be an ASSERT: the next line writes to sums at this index, and going on with a
            // bad one would write outside the vector.
            ASSERT_LT(indices[i], vertices);
            sums[indices[i]] += weights[i];
        }
    }
    const XDataObject* header = ChildOf(*mesh, platform::xguid::XSkinMeshHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Member("nBones").Uint32(), bones);
    // This tests the figure the header states; the influences per vertex are not recounted from
    // the weights.
    EXPECT_LE(header->Member("nMaxSkinWeightsPerVertex").Uint32(), 4u);
    // Stops at the first bad vertex. With more than a thousand of them, EXPECT could bury the
    // cause in repeated messages.
    for (std::uint32_t v = 0; v < vertices; ++v)
        ASSERT_NEAR(sums[v], 1.0f, 1e-4f) << "vertex " << v;
}

// The world's units are set by the walking speed: a grown-up stands 60 to 70 units tall, so
// 40 units a second reads as an easy walk. A model left in centimetres would be 170 or more.
TEST_P(CharacterFiles_, ModelStandsAtTheWorldsScaleOnTheFloor)
{
    const Profile p = ReadProfile(GetParam().profile);
    platform::XReadOutcome r = CharacterFilesFixture::Read(p.model);
    ASSERT_TRUE(r.Ok()) << r.Reason();
    const XDataObject* mesh = CharacterFilesFixture::FindFirst(*r.Value(), platform::xguid::Mesh);
    ASSERT_NE(mesh, nullptr);
    // The positions come as one flat run of x, y, z.
    const std::span<const float> xyz = mesh->Member("vertices").Floats();
    ASSERT_GT(xyz.size(), 3u);
    // The starting values lie far outside a model's range, so the first vertex replaces both.
    float low = 1e9f, high = -1e9f;
    // Starting at 1 and stepping by 3 visits indices 1, 4, 7 and so on, which are the heights.
    for (std::size_t i = 1; i < xyz.size(); i += 3) {
        low = std::min(low, xyz[i]);
        high = std::max(high, xyz[i]);
    }
    EXPECT_NEAR(low, 0.0f, 0.5f) << "soles on the floor";
    EXPECT_GT(high - low, 60.0f);
    EXPECT_LT(high - low, 70.0f);
}

TEST_P(CharacterFiles_, EveryTrackNamesAFrameOfTheModelAndHoldsMatrixKeys)
{
    const Profile p = ReadProfile(GetParam().profile);
    platform::XReadOutcome model = CharacterFilesFixture::Read(p.model);
    ASSERT_TRUE(model.Ok());
    std::set<std::string> frames;
    for (const XDataObject* o : model.Value()->Objects())
        CollectFrames(*o, &frames);
    for (const auto& [index, file] : p.animations) {
        SCOPED_TRACE(file);
        platform::XReadOutcome r = CharacterFilesFixture::Read(file);
        ASSERT_TRUE(r.Ok()) << r.Reason();
        const XDataObject* set = r.Value()->FirstOfTemplate(platform::xguid::AnimationSet);
        ASSERT_NE(set, nullptr);
        std::set<std::string> animated;
        // A track has two parts: a reference to the frame it moves and a nested key object. The
        // reference resolves to a frame in the animation's own file, so the link to the model has
        // to be checked by name.
        for (const platform::XChild& c : set->Children()) {
            ASSERT_TRUE(c.object && c.object->TemplateGuid() == platform::xguid::Animation);
            const XDataObject* target = nullptr;
            const XDataObject* key = nullptr;
            for (const platform::XChild& t : c.object->Children())
                if (t.reference)
                    target = t.Resolve();
                else if (t.object && t.object->TemplateGuid() == platform::xguid::AnimationKey)
                    key = t.object;
            ASSERT_NE(target, nullptr) << "the frame reference resolves within the file";
            ASSERT_EQ(target->TemplateGuid(), platform::xguid::Frame);
            EXPECT_TRUE(frames.count(target->Name())) << target->Name();
            animated.insert(target->Name());
            ASSERT_NE(key, nullptr);
            // Key type 4 means matrix keys, which is why each key is expected to hold 16 floats
            // further down.
            EXPECT_EQ(key->Member("keyType").Uint32(), 4u);
            const std::vector<platform::XRecord> keys = key->Member("keys").Records();
            ASSERT_EQ(keys.size(), key->Member("nKeys").Uint32());
            // Times must start at 0 and rise strictly. Keys at 0, 160, 320 pass; 0, 160, 160 fails
            // at the third.
            std::uint32_t last = 0;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::uint32_t time = keys[k].Member("time").Uint32();
                if (k == 0)
                    EXPECT_EQ(time, 0u);
                else
                    EXPECT_GT(time, last);
                last = time;
                ASSERT_EQ(keys[k].Member("tfkeys").Record().Member("values").Floats().size(), 16u);
            }
        }
        // Clips only write the frames they animate, so every clip animates every frame.
        EXPECT_EQ(animated, frames);
    }
}

// The test name is the profile's first word, so "DR OZZ Character Profile.x" becomes DR.
// GoogleTest needs these names to be unique, so a new profile must not share its first word with
// another.
INSTANTIATE_TEST_SUITE_P(AllProfiles, CharacterFiles_, testing::ValuesIn(kProfiles), [](const auto& info) {
    const std::string name = info.param.profile;
    return name.substr(0, name.find(' '));
});

TEST(CharacterOutput, IsTheSameEveryTime)
{
    // The second build goes beside the first directory, not inside it, so the iteration below does
    // not run into it.
    const std::filesystem::path again = CharacterFilesFixture::Directory().string() + "-again";
    std::filesystem::create_directories(again);
    ASSERT_TRUE(BuildCharacters(ContentDir(), again.string(), false));
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CharacterFilesFixture::Directory())) {
        // Binary mode compares exact bytes. A file missing from the second build reads as empty
        // and so differs from a first one that has content.
        std::ifstream a(entry.path(), std::ios::binary), b(again / entry.path().filename(), std::ios::binary);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        // Comparing inside EXPECT_TRUE keeps the contents out of the failure message, which then
        // shows just the file name.
        EXPECT_TRUE(sa.str() == sb.str()) << entry.path().filename();
        ++compared;
    }
    // Without a lower bound an empty directory would pass, having compared nothing.
    EXPECT_GE(compared, 16u);
    std::filesystem::remove_all(again);
}

TEST(CharacterOutput, UnwritableDirectoryFailsWithAMessage)
{
    // Capture has to begin before the build runs. Fetching the text afterwards also ends the
    // capture.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BuildCharacters(ContentDir(), "/nonexistent-directory/characters", false));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("VEX Character Profile.x"), std::string::npos) << log;
}

} // namespace
