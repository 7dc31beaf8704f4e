#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "gfx/TestFiles.h"
#include "gfx/Texture.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "room/CameraDisplay.h"
#include "room/CameraView.h"
#include "room/CharacterLight.h"
#include "room/FlagCondition.h"
#include "support/TestGameParts.h"

namespace {

// Each character against each cut-out by its own feet: Dr Ozz in front of his console is not
// covered by it because Vex stands further back.
TEST(CameraDisplayOrder, EachCharacterIsOrderedAgainstTheCutOutsByItsOwnFeet)
{
    CameraRecord record;
    CameraView camera(&record);
    OverlayRecord a{300, "a", 0, 0}, b{500, "b", 0, 0}, c{700, "c", 0, 0};
    for (const OverlayRecord* overlay : {&a, &b, &c})
        camera.AppendOverlay(overlay, nullptr, nullptr);
    using Step = CameraDisplay::DrawStep;
    const auto C = [](std::size_t i) {
        return Step{Step::Kind::Character, i};
    };
    const auto O = [](std::size_t i) {
        return Step{Step::Kind::Overlay, i};
    };
    const struct {
        const char* name;
        std::vector<float> feet;
        std::vector<Step> order;
    } cases[] = {
        {"no character: every cut-out", {}, {O(0), O(1), O(2)}},
        {"one character between two cut-outs", {450.0f}, {C(0), O(1), O(2)}},
        {"Vex far back, Dr Ozz in front of the middle cut-out", {250.0f, 600.0f}, {C(0), O(0), O(1), C(1), O(2)}},
        {"listed front first, drawn back first", {600.0f, 250.0f}, {C(1), O(0), O(1), C(0), O(2)}},
        {"feet on a baseline stand in front of it", {500.0f}, {C(0), O(2)}},
        {"both in front of everything", {800.0f, 750.0f}, {C(1), C(0)}},
        {"feet just above a baseline stand behind it", {299.9f}, {C(0), O(0), O(1), O(2)}},
        {"feet just above the last baseline", {699.5f}, {C(0), O(2)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CameraDisplay::DrawOrder(camera.Overlays(), c.feet), c.order) << c.name;
}

// The background leaves a takeable item out, so it is drawn even behind everyone.
TEST(CameraDisplayOrder, AnItemBehindEveryCharacterIsStillDrawn)
{
    CameraRecord record;
    CameraView camera(&record);
    OverlayRecord cutOut{300, "a", 0, 0}, item{400, "b", 0, 0};
    const FlagCondition held{};
    camera.AppendOverlay(&cutOut, nullptr, nullptr);
    camera.AppendOverlay(&item, nullptr, nullptr)->AddCondition(&held);
    using Step = CameraDisplay::DrawStep;
    EXPECT_EQ(CameraDisplay::DrawOrder(camera.Overlays(), {600.0f}),
              (std::vector<Step>{{Step::Kind::Overlay, 1}, {Step::Kind::Character, 0}}));
}

class CameraDisplayTest : public testing::Test {
protected:
    CameraDisplayTest()
        : dir_(directory_.Path().string() + "/")
    {
        WriteBackground(testfiles::DdsKind::X8R8G8B8);
        testfiles::WriteBytes(dir_ + "cut.dds",
                              testfiles::MakeDds(1, 1, testfiles::DdsKind::A8R8G8B8, testfiles::Solid(0x80FFFFFF)));
        record_.background = dir_ + "bg.dds";
        record_.eyeZ = -10.0f;
        record_.upY = 1.0f;
        near_ = {400, dir_ + "cut.dds", 5, 6};
        far_ = {600, dir_ + "cut.dds", 7, 8};
    }

    void WriteBackground(testfiles::DdsKind kind)
    {
        testfiles::WriteBytes(
            dir_ + "bg.dds",
            testfiles::MakeDds(
                1024, 768, kind, [](std::uint32_t x, std::uint32_t) { return x == 0 ? 0xFF123456u : 0xFF654321u; }));
    }

    // Replaces the previous camera, so any display still using the old one must be gone before
    // this is called. The records are shared by pointer: change record_ first, then call this.
    CameraView& MakeCamera(std::uint32_t noPlayer)
    {
        record_.noPlayer = noPlayer;
        camera_ = std::make_unique<CameraView>(&record_);
        camera_->AppendOverlay(&near_, &sprite_, &platform_.Device());
        camera_->AppendOverlay(&far_, &sprite_, &platform_.Device());
        return *camera_;
    }

    const platform::DrawLog& Draws() { return platform_.HeadlessDevice().Draws(); }

    testfiles::ScratchDirectory directory_;
    std::string dir_;
    // The player, without a model, stands at the camera's look-at point, above (behind) both
    // cut-outs' baselines.
    testhost::TestGameParts parts_;
    platform::HeadlessPlatform& platform_ = parts_.platform;
    Sprite& sprite_ = parts_.sprite;
    CameraRecord record_;
    OverlayRecord near_, far_;
    std::unique_ptr<CameraView> camera_;
};

TEST_F(CameraDisplayTest, WithThePlayerFarBackEveryOverlayIsDrawnInOrderAndBlended)
{
    CameraView& camera = MakeCamera(0);
    CameraDisplay display(parts_.services, camera, parts_.scripts);
    EXPECT_TRUE(display.Activate());
    platform_.Device().BeginScene();
    display.Render();
    platform_.Device().EndScene();

    ASSERT_EQ(Draws().sprites.size(), 2u);
    EXPECT_EQ(Draws().sprites[0].ScreenTopLeft().x, 5.0f);
    EXPECT_EQ(Draws().sprites[0].ScreenTopLeft().y, 6.0f);
    EXPECT_EQ(Draws().sprites[1].ScreenTopLeft().x, 7.0f);
    for (const platform::SpriteDrawRecord& draw : Draws().sprites) {
        EXPECT_TRUE(draw.blend.enabled);
        EXPECT_EQ(draw.blend.source, platform::kBlendSrcAlpha);
        EXPECT_EQ(draw.blend.destination, platform::kBlendInvSrcAlpha);
    }
    EXPECT_EQ(platform_.Device().GetRenderState(platform::RenderState::AlphaBlendEnable), 0u);
    const std::vector<std::uint32_t> pixels = platform_.Device().ReadBackBuffer();
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x654321u);
}

// A background rendered at another size shows the same view: stretched over the screen, its
// floor lies where the characters stand. Each is named once.
TEST_F(CameraDisplayTest, ABackgroundOfAnotherSizeIsStretchedOverTheScreenWithALine)
{
    constexpr std::uint32_t kQuarters[2][2] = {{0xFF112233u, 0xFF445566u}, {0xFF778899u, 0xFFAABBCCu}};
    struct Case {
        std::uint32_t width, height;
        bool said;
    };
    const Case cases[] = {{1025, 768, true},  {2048, 1536, true}, {512, 384, true},
                          {1024, 1024, true}, {2, 2, true},       {1024, 768, false}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        testfiles::WriteBytes(
            dir_ + "bg.dds",
            testfiles::MakeDds(c.width, c.height, testfiles::DdsKind::X8R8G8B8, [&](std::uint32_t x, std::uint32_t y) {
                return kQuarters[x * 2 / c.width][y * 2 / c.height];
            }));
        CameraView& camera = MakeCamera(1);
        CameraDisplay display(parts_.services, camera, parts_.scripts);
        testing::internal::CaptureStderr();
        display.Activate();
        platform_.Device().BeginScene();
        display.Render();
        display.Render();
        platform_.Device().EndScene();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testfiles::CountLinesContaining(said, "bg.dds: is " + size), c.said ? 1 : 0) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said ? 1 : 0) << said;
        const std::vector<std::uint32_t> pixels = platform_.Device().ReadBackBuffer();
        for (std::uint32_t column = 0; column < 2; ++column)
            for (std::uint32_t row = 0; row < 2; ++row)
                EXPECT_EQ(pixels[(192 + row * 384) * 1024 + 256 + column * 512] | 0xFF000000u, kQuarters[column][row])
                    << "quarter " << column << ", " << row;
    }
}

// The far overlay becomes an item (a wire on the floor): drawn only while flag 41 holds 1.
TEST_F(CameraDisplayTest, AnItemIsDrawnOnlyWhileItsConditionsHold)
{
    CameraView& camera = MakeCamera(0);
    const FlagCondition liesThere{41, 1};
    camera.Overlays()[1]->AddCondition(&liesThere);
    CameraDisplay display(parts_.services, camera, parts_.scripts);
    display.Activate();
    const struct {
        std::int32_t value; // -1: the flag is missing
        std::size_t draws;
    } cases[] = {{-1, 1}, {1, 2}, {0, 1}};
    for (const auto& c : cases) {
        GameFlags flags;
        if (c.value >= 0) flags.Add(41, c.value);
        camera.UpdateOverlays(&flags);
        platform_.HeadlessDevice().ClearDrawLog();
        platform_.Device().BeginScene();
        display.Render();
        platform_.Device().EndScene();
        ASSERT_EQ(Draws().sprites.size(), c.draws) << "flag 41 = " << c.value;
        EXPECT_EQ(Draws().sprites[0].ScreenTopLeft().x, 5.0f) << "the foreground cut-out always shows";
    }
}

TEST_F(CameraDisplayTest, ANoPlayerCameraDrawsNoOverlayButItsBackground)
{
    CameraView& camera = MakeCamera(1);
    CameraDisplay display(parts_.services, camera, parts_.scripts);
    display.Activate();
    platform_.Device().BeginScene();
    display.Render();
    platform_.Device().EndScene();
    EXPECT_EQ(Draws().sprites.size(), 0u);
    EXPECT_EQ(platform_.Device().ReadBackBuffer()[0] & 0xFFFFFF, 0x123456u);
}

TEST_F(CameraDisplayTest, OverlayImagesLiveOnlyWhileTheCameraIsShown)
{
    CameraView& camera = MakeCamera(0);
    for (int showing = 0; showing < 2; ++showing) {
        {
            CameraDisplay display(parts_.services, camera, parts_.scripts);
            display.Activate();
            ASSERT_NE(camera.Overlays()[0]->Image(), nullptr);
            EXPECT_NE(camera.Overlays()[0]->Image()->DeviceTexture(), nullptr);
        }
        EXPECT_EQ(camera.Overlays()[0]->Image(), nullptr);
        EXPECT_EQ(camera.Overlays()[1]->Image(), nullptr);
    }
}

TEST_F(CameraDisplayTest, ABackgroundOfAnotherFormatNeverShows)
{
    WriteBackground(testfiles::DdsKind::A8R8G8B8);
    CameraView& camera = MakeCamera(1);
    CameraDisplay display(parts_.services, camera, parts_.scripts);
    display.Activate();
    testing::internal::CaptureStderr();
    display.Render();
    display.Render();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(platform_.Device().ReadBackBuffer()[0] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

} // namespace

namespace {

// The camera's light reaches the characters only when the builder's tag marks the reserved
// members; anything else there (files made elsewhere) leaves them unlit, as they always were.
TEST_F(CameraDisplayTest, CharactersTakeTheCamerasLightOnlyWhenTheRecordIsTagged)
{
    struct Case {
        std::uint32_t reserved1, reserved2, factor;
    };
    for (const Case& c :
         {Case{characterlight::kTag, 0x00405060u, 0xFF405060u}, Case{characterlight::kTag, 0xAB102030u, 0xFF102030u},
          Case{0, 0, 0xFFFFFFFFu}, Case{0x3F800000u, 0x00405060u, 0xFFFFFFFFu},
          Case{0x00405060u, characterlight::kTag, 0xFFFFFFFFu}}) {
        platform_.Device().SetRenderState(platform::RenderState::TextureFactor, 0x12345678u);
        record_.reserved1 = c.reserved1;
        record_.reserved2 = c.reserved2;
        CameraDisplay display(parts_.services, MakeCamera(0), parts_.scripts);
        display.Activate();
        EXPECT_EQ(platform_.Device().GetRenderState(platform::RenderState::TextureFactor), c.factor)
            << std::hex << c.reserved1 << " " << c.reserved2;
    }
}

// A character takes the camera's light scaled by the floor round his feet against the floor
// where it was measured: brighter in a pool of light, darker beside it, within bounds.
TEST(CharacterLightAtFloor, ScalesTheCamerasLightByTheFloorUnderTheFeet)
{
    CameraRecord record;
    const struct {
        std::uint32_t reserved1, reserved2;
        float floor;
        std::uint32_t factor;
    } cases[] = {
        {characterlight::kTag, 0x64FFFFFFu, 100.0f, 0xFFFFFFFFu}, // where it was measured
        {characterlight::kTag, 0x64806040u, 50.0f, 0xFF644B32u},  // half as bright: twice the floor's
        // The voice's hall: its probe stood in the dark at the pool's rim; the spotlit floor
        // under him lights him as it lights the floor.
        {characterlight::kTag, 0x2D383838u, 44.0f, 0xFF585858u},
        {characterlight::kTag, 0x64808080u, 250.0f, 0xFFFFFFFFu}, // a pool: as bright as it goes
        {characterlight::kTag, 0x64808080u, 5.0f, 0xFF464646u},   // the dark: no darker than the least
        {characterlight::kTag, 0x00808080u, 250.0f, 0xFF808080u}, // no floor measured: the camera's light
        {0, 0x64808080u, 250.0f, 0xFFFFFFFFu},                    // untagged: unlit
    };
    for (const auto& c : cases) {
        record.reserved1 = c.reserved1;
        record.reserved2 = c.reserved2;
        EXPECT_EQ(characterlight::AtFloor(record, c.floor), c.factor) << std::hex << c.reserved2 << " " << c.floor;
    }
}

TEST(CharacterLightAtFloor, FloorBrightnessIsTheMeanRoundTheFeetWithinThePicture)
{
    // A lit pool on the left half of a 200 x 100 picture, dark on the right.
    const auto picture = [](int x, int) {
        return x < 100 ? 0x00FFFFFFu : 0x00000000u;
    };
    EXPECT_NEAR(characterlight::FloorBrightness(picture, 200, 100, 40.0f, 50.0f), 255.0f, 0.5f);
    EXPECT_NEAR(characterlight::FloorBrightness(picture, 200, 100, 160.0f, 50.0f), 0.0f, 0.5f);
    EXPECT_NEAR(characterlight::FloorBrightness(picture, 200, 100, 100.0f, 50.0f), 255.0f * 24 / 49, 1.0f)
        << "at the pool's edge, half in it";
    // Feet at the picture's corner read only what is inside it.
    EXPECT_NEAR(characterlight::FloorBrightness(picture, 200, 100, 0.0f, 99.0f), 255.0f, 0.5f);
    // Feet far off it, as absurd places put them, read nothing, and at once.
    for (float far : {-500.0f, 3e9f, -3e9f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_EQ(characterlight::FloorBrightness(picture, 200, 100, far, 50.0f), 0.0f) << far;
        EXPECT_EQ(characterlight::FloorBrightness(picture, 200, 100, 50.0f, far), 0.0f) << far;
    }
}

} // namespace
