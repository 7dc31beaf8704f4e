/*
 * Feeds damaged model, animation and profile files to the loaders and checks how much of each
 * survives and what is said about it on stderr. Each test writes its files into a temporary
 * directory, loads them against a recording device and compares the result with a table of
 * expected counts. The broken cases must yield exactly one line of complaint, while shuffled keys
 * and an empty track must yield none. Time comes from a manual clock that the fixture installs as
 * the platform's clock source, so poses and walking depend on the steps a test makes and not on
 * the machine's speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "input/SoundPlayer.h"
#include "model/Character.h"
#include "model/RecordingDevice.h"
#include "model/TestModelFiles.h"
#include "platform/Clock.h"

namespace {

// Counts newline characters, so text without a final newline counts one line fewer; an expected 1
// means one finished line.
std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The whole file is read into memory before the first half is returned, so a caller may write the
// result back to the same path. An odd size rounds down: 101 bytes leave 50.
std::string Truncated(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(0, text.size() / 2);
}

// Takes the recorded vertices as a plain triangle list, three per triangle, summed over the draws
// since the list was last cleared.
std::size_t DrawnTriangles(const RecordingDevice& device)
{
    std::size_t vertices = 0;
    for (const auto& draw : device.draws)
        vertices += draw.vertices.size();
    return vertices / 3;
}

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetClockSource(&clock_);
        device_.UseTopView();
    }
    // The clock source is a pointer to a member of this fixture, so it has to be taken back before
    // the fixture is destroyed.
    void TearDown() override { platform::SetClockSource(nullptr); }

    // Loads the model file and draws it once; returns what was written on stderr.
    std::string LoadAndDraw(const std::string& file, bool* drawn)
    {
        // The capture spans loading and drawing, so a complaint made by both would count as two
        // lines. The text is fetched while the model still exists; anything its destructor printed
        // would not be in it.
        testing::internal::CaptureStderr();
        AnimatedModel model(&device_);
        model.Load(file);
        *drawn = model.Render();
        return testing::internal::GetCapturedStderr();
    }

    platform::ManualClock clock_{0};
    TempDir dir_;
    RecordingDevice device_;
};

TEST_F(BadInputTest, BrokenModelFilesDrawWhatIsSoundAndSayOnceWhatIsNot)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        // What Render returns, kept apart from the triangle count: a model whose weights name an
        // unknown bone is expected to report true and yet draw 0 triangles.
        bool drawn;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"missing file", [](const std::string&) {}, false, 0},
        {"not an X file", [](const std::string& f) { WriteTextFile(f, "this is not a model\n"); }, false, 0},
        {"truncated",
         [](const std::string& f) {
             WriteStripModel(f, {});
             WriteTextFile(f, Truncated(f));
         },
         false, 0},
        {"no mesh", [](const std::string& f) { WriteTextFile(f, "xof 0303txt 0032\nFrame Lonely { }\n"); }, false, 0},
        {"a face names a vertex outside the mesh",
         [](const std::string& f) {
             StripModel recipe;
             // Only the face with the bad index is dropped; the strip's 4 good triangles must
             // still be drawn.
             recipe.extraFaceIndex = 99;
             WriteStripModel(f, recipe);
         },
         true, 4},
        {"weights name a bone no frame has",
         [](const std::string& f) {
             StripModel recipe;
             recipe.lowerBoneName = "Ghost";
             WriteStripModel(f, recipe);
         },
         true, 0},
        {"a weight names a vertex outside the mesh",
         [](const std::string& f) {
             StripModel recipe;
             recipe.extraWeightIndex = 50;
             WriteStripModel(f, recipe);
         },
         true, 4},
        // Once reserved four billion materials, and the allocation ended the game.
        {"a material list counting 0xFFFFFFFF materials",
         [](const std::string& f) {
             StripModel recipe;
             recipe.materialCount = 0xFFFFFFFFu;
             WriteStripModel(f, recipe);
         },
         true, 4},
        {"a material list counting more materials than it holds",
         [](const std::string& f) {
             StripModel recipe;
             recipe.materialCount = 3;
             WriteStripModel(f, recipe);
         },
         true, 4},
        {"a mesh without vertices",
         [](const std::string& f) { WriteTextFile(f, "xof 0303txt 0032\nMesh M { 0;; 1; 3; 0, 1, 2;; }\n"); }, false,
         0},
        {"ten million faces declared in a small file",
         [](const std::string& f) {
             // Three vertices and the data of one face stand against a declared 10000000 faces.
             // Here the mesh is refused as a whole, unlike the overstated material counts above,
             // which still draw 4 triangles.
             WriteTextFile(f, "xof 0303txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 10000000; 3; 0, 1, 2;; }\n");
         },
         false, 0},
        {"a mesh whose every face is broken",
         [](const std::string& f) {
             // The valid indices are 0 to 2, so 7 breaks the only face. With no face left there is
             // nothing to draw, and Render must return false.
             WriteTextFile(f, "xof 0303txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0, 1, 7;; }\n");
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so the subtraction gives the case's
        // index. Each case gets a file name of its own, and the one that writes nothing finds no
        // file left by another.
        std::string file = dir_.File(std::string("model-") + std::to_string(&c - cases) + ".x");
        c.write(file);
        // The device is shared by the cases; without clearing, the triangles of earlier ones would
        // be counted again.
        device_.draws.clear();
        bool drawn = false;
        std::string err = LoadAndDraw(file, &drawn);
        EXPECT_EQ(Lines(err), 1u) << err;
        EXPECT_NE(err.find(file), std::string::npos) << err;
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(DrawnTriangles(device_), c.triangles);
    }
}

TEST_F(BadInputTest, BrokenAnimationFilesLeaveTheClipWithoutWhatIsBroken)
{
    WriteStripModel(dir_.File("strip.x"), {});
    AnimatedModel model(&device_);
    model.Load(dir_.File("strip.x"));

    std::string shortKeys = dir_.File("short.x");
    TrackRecipe track{"Upper", {{0, platform::Matrix::Identity()}, {100, platform::Matrix::Identity()}}};
    // Nine values per key instead of the sixteen a 4x4 matrix needs.
    track.matrixValues = 9;
    WriteAnimation(shortKeys, {track});
    std::string truncated = dir_.File("truncated.x");
    WriteAnimation(truncated, {{"Upper", {{0, platform::Matrix::Identity()}}}});
    WriteTextFile(truncated, Truncated(truncated));
    std::string unknownFrame = dir_.File("unknown.x");
    WriteAnimation(unknownFrame, {{"Upper", {{0, platform::Matrix::Identity()}}}});
    {
        std::ifstream in(unknownFrame);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Replaces each occurrence until none is found. The loop ends because the new name does
        // not contain the old one, and both have five letters, so the text keeps its length.
        for (std::size_t at; (at = text.find("Upper")) != std::string::npos;)
            text.replace(at, 5, "Elbow");
        WriteTextFile(unknownFrame, text);
    }

    std::string nonFinite = dir_.File("nonfinite.x");
    platform::Matrix notANumber = platform::Matrix::Identity();
    // One key is spoilt in its translation and the other in its scale part, so a check of only one
    // of these places would miss a key.
    notANumber.m[3][0] = std::numeric_limits<float>::quiet_NaN();
    platform::Matrix infinite = platform::Matrix::Identity();
    infinite.m[0][0] = std::numeric_limits<float>::infinity();
    WriteAnimation(nonFinite, {{"Upper", {{0, notANumber}, {100, infinite}}}});

    struct {
        const char* name;
        std::string file;
        // 0 where the file yields nothing at all, 1 where the set is read but its track cannot be
        // used.
        std::size_t sets;
    } const cases[] = {
        {"missing", dir_.File("missing.x"), 0},
        {"matrix keys that are not numbers", nonFinite, 1},
        {"truncated", truncated, 0},
        {"matrix keys with too few values", shortKeys, 1},
        {"a frame the model lacks", unknownFrame, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        // Playing and advancing happen inside the capture too, so a broken track must not be
        // reported again when it is posed.
        AnimationClip clip(&model);
        clip.LoadClip(c.file);
        clip.Play(true);
        clip.Advance(50);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), 1u) << err;
        EXPECT_EQ(clip.SetCount(), c.sets);
        // A track that stays in the clip must lack either keys or a target frame, so it has
        // nothing to move or nothing to move it with.
        for (const auto& set : clip.Sets())
            for (const auto& t : set->tracks)
                EXPECT_TRUE(t->keys.empty() || !t->targetFrame);
    }
}

// Keys in any order pose by time; a track without keys leaves its frame alone.
TEST_F(BadInputTest, KeysOutOfOrderOrNoneAtAllPoseByTime)
{
    WriteStripModel(dir_.File("strip.x"), {});
    AnimatedModel model(&device_);
    model.Load(dir_.File("strip.x"));
    const auto at = [](float x) {
        platform::Matrix m = platform::Matrix::Identity();
        m.m[3][0] = x;
        return m;
    };
    WriteAnimation(dir_.File("shuffled.x"), {{"Upper", {{100, at(30)}, {0, at(10)}, {200, at(20)}}}, {"Lower", {}}});
    testing::internal::CaptureStderr();
    AnimationClip clip(&model);
    clip.LoadClip(dir_.File("shuffled.x"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(clip.SetCount(), 1u);
    clip.Play(false);
    // A reference, so it shows the frame's new pose after each Advance, whereas the Lower frame is
    // copied to keep its state from before playing.
    const platform::Matrix& upper = model.GetHierarchy()->FindFrame("Upper")->transformation;
    const platform::Matrix lowerBefore = model.GetHierarchy()->FindFrame("Lower")->transformation;
    // The keys in time order are 0 at x 10, 100 at x 30 and 200 at x 20. Halfway values are
    // linear: 50 gives 10 + 20 / 2 = 20, and 150 gives 30 - 10 / 2 = 25. Past the last key, at
    // 5000, the clip stays at 20.
    const struct {
        std::uint32_t elapsed;
        float x;
    } poses[] = {{0, 10}, {50, 20}, {100, 30}, {150, 25}, {200, 20}, {5000, 20}};
    for (const auto& pose : poses) {
        // Advance takes a point in time, not a step, so the elapsed time is added to the clip's
        // start.
        clip.Advance(clip.StartTime() + pose.elapsed);
        EXPECT_FLOAT_EQ(upper.m[3][0], pose.x) << "at " << pose.elapsed;
    }
    // Compared byte by byte: the frame must be untouched, not merely close to its old pose.
    EXPECT_EQ(std::memcmp(&model.GetHierarchy()->FindFrame("Lower")->transformation, &lowerBefore, sizeof lowerBefore),
              0);
}

TEST_F(BadInputTest, BrokenProfilesLeaveACharacterThatDrawsNothingButStillWalks)
{
    WriteStripModel(dir_.File("strip.x"), {});
    const std::string templates = std::string(CharacterProfile::kTemplates);
    struct {
        const char* name;
        std::string text; // empty: no file at all
        // Whether a model object exists, not whether it can draw: a profile naming a missing model
        // file still has one. Likewise, a missing animation file still counts as one clip.
        bool hasModel;
        std::size_t clips;
        // True only for the last two cases, whose model file is good and whose fault lies in the
        // animation entry. The first of them declares its own template with File before Index, the
        // reverse of the order the other uses, and its entry is expected to give no clip.
        bool drawn = false;
    } const cases[] = {
        {"missing file", "", false, 0},
        {"templates not declared", "xof 0303txt 0032\nD3DX_PROFILE P { \"" + dir_.File("strip.x") + "\"; }\n", false,
         0},
        {"no profile object", templates + "D3DX_PROFILESOUNDS S { }\n", false, 0},
        {"a model file that is missing", templates + "D3DX_PROFILE P { \"" + dir_.File("none.x") + "\"; }\n", true, 0},
        {"an animation entry laid out the wrong way round",
         "xof 0303txt 0032\n"
         "template D3DX_PROFILE { <85739462-CA56-4991-BC7B-AFE7FBEA34DA> STRING ModelFile; [...] }\n"
         "template D3DX_PROFILEANIMS { <3C64B17C-800C-440D-B073-CE4CDF83D49E> [...] }\n"
         "template D3DX_PROFILEANIM { <CB6639A6-F89E-4A4A-8B2E-D41895AA1A76> STRING File; DWORD Index; }\n"
         "D3DX_PROFILE P { \"" +
             dir_.File("strip.x") + "\"; D3DX_PROFILEANIMS { D3DX_PROFILEANIM { \"walk.x\"; 1; } } }\n",
         true, 0, true},
        {"a missing animation file",
         templates + "D3DX_PROFILE P { \"" + dir_.File("strip.x") + "\"; D3DX_PROFILEANIMS { D3DX_PROFILEANIM { 1; \"" +
             dir_.File("nowalk.x") + "\"; } } }\n",
         true, 1, true},
    };
    SoundPlayer sounds(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = dir_.File("profile.x");
        // The path is reused, so the previous case's profile must go; otherwise a case without
        // text would load that one.
        std::filesystem::remove(file);
        if (!c.text.empty()) WriteTextFile(file, c.text);
        testing::internal::CaptureStderr();
        {
            // The inner scope destroys the character before the captured text is read, so a
            // message from its destructor would be counted as well.
            Character character(&device_, &sounds);
            // True even when the file is missing, so the return value does not tell a broken
            // profile from a good one.
            EXPECT_TRUE(character.LoadProfile(file));
            EXPECT_EQ(character.Model() != nullptr, c.hasModel);
            EXPECT_EQ(character.Animations().ClipCount(), c.clips);
            device_.draws.clear();
            character.WalkStraight(1, 612.0f, 384.0f);
            // Walking must work without a model: 100 clock units after the order, x is expected at
            // 4. The clock runs on from case to case, but each character is new and walks from its
            // own start.
            clock_.Advance(100);
            character.Render();
            EXPECT_EQ(!device_.draws.empty(), c.drawn);
            EXPECT_NEAR(character.Position().x, 4.0f, 1e-3f);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), 1u) << err;
    }
}

// Ids the game could never ask for, and ids another entry already answers to: each is said.
TEST_F(BadInputTest, ProfileIdsThatCannotBeFoundAreNamed)
{
    WriteStripModel(dir_.File("strip.x"), {});
    WriteAnimation(dir_.File("walk.x"), {{"Upper", {{0, platform::Matrix::Identity()}}}});
    const std::string walk = dir_.File("walk.x");
    const auto recipe = [this](std::vector<std::pair<std::uint32_t, std::string>> animations,
                               std::vector<std::pair<std::string, std::uint32_t>> sounds) {
        ProfileRecipe r;
        r.model = dir_.File("strip.x");
        r.animations = std::move(animations);
        r.sounds = std::move(sounds);
        return r;
    };
    struct {
        const char* name;
        ProfileRecipe recipe;
        const char* said;
        // Clips kept: an index past the signed range (2147483648 is one above the largest) is
        // dropped, but a repeated index is only reported and both clips stay.
        std::size_t clips;
        // A clash of ids does not drop the sound: 1 + 1 = 2 when the id is taken by the hum, 1 + 2
        // = 3 when the profile's two sounds share one. An id out of range is not added, which
        // leaves 1.
        std::int32_t registered; // sounds in the player afterwards, its own "hum.ogg" (id 40) included
    } const cases[] = {
        {"an animation index past the signed range", recipe({{0x80000000u, walk}}, {}), "animation index 2147483648", 0,
         1},
        {"an animation index used twice", recipe({{1, walk}, {1, walk}}, {}), "animation index 1 is used twice", 2, 1},
        {"a sound id past the signed range", recipe({}, {{"step.wav", 0xFFFFFFFFu}}), "sound id 4294967295", 0, 1},
        {"a sound id another character's sound has", recipe({}, {{"step.wav", 40}}), "already taken by another sound",
         0, 2},
        {"two sounds of one id", recipe({}, {{"step.wav", 41}, {"sigh.wav", 41}}), "already taken by \"step.wav\"", 0,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir_.File("profile.x");
        WriteProfile(file, c.recipe);
        // A new player for each case, or the sounds of earlier cases would add to the count and
        // occupy ids. The hum has to be added before the profile loads, so that id 40 is already
        // taken.
        SoundPlayer sounds(nullptr);
        sounds.AddSound("hum.ogg", 40, 0);
        testing::internal::CaptureStderr();
        Character character(&device_, &sounds);
        EXPECT_TRUE(character.LoadProfile(file));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), 1u) << err;
        // The line must name both the trouble and the profile it came from, so that it can be
        // found among many.
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_NE(err.find(file), std::string::npos) << err;
        EXPECT_EQ(character.Animations().ClipCount(), c.clips);
        EXPECT_EQ(sounds.Count(), c.registered);
    }
}

} // namespace
