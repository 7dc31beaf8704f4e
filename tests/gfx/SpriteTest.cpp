/*
 * Loads small images that each test writes to a scratch directory, then draws them through the
 * sprite and checks what the headless device recorded. A texture carries the image and its
 * position; the sprite turns it into one draw record holding the device texture, source rectangle,
 * colour and blend state. The fixture opens a scene before a test and closes it afterwards, so
 * draws fall inside that pair. The failure tests check that a bad load leaves no device texture
 * and that drawing it records nothing.
 */
#include <gtest/gtest.h>

#include "gfx/Sprite.h"
#include "gfx/TestFiles.h"
#include "gfx/Texture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

// Member order matters: the scratch directory is entered before anything else is built and left
// last, and the platform must exist before the device reference and the sprite that depend on it.
class SpriteTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    Sprite sprite_{&device_};

    void SetUp() override { device_.BeginScene(); }
    void TearDown() override { device_.EndScene(); }
};

TEST_F(SpriteTest, DrawsATextureAtItsPositionKeepingItsAlpha)
{
    testfiles::WriteBytes("icon.tga", testfiles::MakeTga32(6, 4, testfiles::Solid(0x40FF8000)));
    Texture texture(&device_);
    ASSERT_EQ(texture.Load("icon.tga"), platform::kOk);
    ASSERT_NE(texture.DeviceTexture(), nullptr);
    EXPECT_EQ(texture.DeviceTexture()->Width(), 6u);
    EXPECT_EQ(texture.DeviceTexture()->Height(), 4u);
    texture.SetPosition({300.0f, 120.0f});

    ASSERT_EQ(sprite_.Draw(&texture), platform::kOk);
    ASSERT_EQ(device_.Draws().sprites.size(), 1u);
    const platform::SpriteDrawRecord& draw = device_.Draws().sprites[0];
    EXPECT_EQ(draw.texture, texture.DeviceTexture());
    // Full white means the 0x40 alpha in the file stays in the texture and is not folded into the
    // draw colour.
    EXPECT_EQ(draw.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(draw.ScreenTopLeft().x, 300.0f);
    EXPECT_FLOAT_EQ(draw.ScreenTopLeft().y, 120.0f);
    // The source rectangle covers the whole 6 by 4 image.
    EXPECT_EQ(draw.source, (platform::Rect{0, 0, 6, 4}));
}

TEST_F(SpriteTest, WithoutAPositionTheTextureSitsAtTheTopLeft)
{
    testfiles::WriteBytes("panel.tga", testfiles::MakeTga32(2, 2, testfiles::Solid(0xFF000000)));
    Texture texture(&device_);
    ASSERT_EQ(texture.Load("panel.tga"), platform::kOk);
    ASSERT_EQ(sprite_.Draw(&texture), platform::kOk);
    ASSERT_EQ(device_.Draws().sprites.size(), 1u);
    EXPECT_FLOAT_EQ(device_.Draws().sprites[0].ScreenTopLeft().x, 0.0f);
    EXPECT_FLOAT_EQ(device_.Draws().sprites[0].ScreenTopLeft().y, 0.0f);
}

TEST_F(SpriteTest, DrawLeavesTheBlendStateAlone)
{
    testfiles::WriteBytes("t.tga", testfiles::MakeTga32(1, 1, testfiles::Solid(0x80FFFFFF)));
    Texture texture(&device_);
    ASSERT_EQ(texture.Load("t.tga"), platform::kOk);
    // Set before the draw so that a change made by the sprite would show up in the read that
    // follows.
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    sprite_.Draw(&texture);
    EXPECT_EQ(device_.GetRenderState(platform::RenderState::AlphaBlendEnable), 1u);
    ASSERT_EQ(device_.Draws().sprites.size(), 1u);
    EXPECT_TRUE(device_.Draws().sprites[0].blend.enabled);
}

TEST_F(SpriteTest, ATextureThatFailedToLoadDrawsNothing)
{
    // Six bytes cannot hold the 18-byte header that MakeTga32 writes, so the load has to fail.
    testfiles::WriteBytes("broken.tga", testfiles::Bytes{0, 0, 2, 0, 0, 0});
    Texture texture(&device_);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::Failed(texture.Load("broken.tga")));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "broken.tga"), 1) << errors;
    EXPECT_EQ(texture.DeviceTexture(), nullptr);
    EXPECT_EQ(sprite_.Draw(&texture), platform::kFail);
    EXPECT_EQ(sprite_.Draw(nullptr), platform::kFail);
    EXPECT_TRUE(device_.Draws().sprites.empty());
}

TEST_F(SpriteTest, LoadingAgainReplacesTheFirstTexture)
{
    testfiles::WriteBytes("one.tga", testfiles::MakeTga32(3, 3, testfiles::Solid(0xFFFFFFFF)));
    Texture texture(&device_);
    ASSERT_EQ(texture.Load("one.tga"), platform::kOk);
    testing::internal::CaptureStderr();
    // two.tga is never written, so this load fails after the first one succeeded.
    EXPECT_TRUE(platform::Failed(texture.Load("two.tga")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture.DeviceTexture(), nullptr) << "the first texture is released before the second load";
    EXPECT_EQ(texture.FileName(), "two.tga");
}

TEST_F(SpriteTest, ImagesAreRecognisedByContentNotName)
{
    testfiles::WriteBytes("FadeToRed.LOC", testfiles::MakeTga32(4, 2, testfiles::Solid(0xFFFF0000)));
    Texture texture(&device_);
    EXPECT_EQ(texture.Load("FadeToRed.LOC"), platform::kOk);
    // DDS bytes under a .tga name. The height of 5 tells this image from the previous one, which
    // was 2 high.
    testfiles::WriteBytes("looks.tga",
                          testfiles::MakeDds(3, 5, testfiles::DdsKind::A8R8G8B8, testfiles::Solid(0xFF00FF00)));
    ASSERT_EQ(texture.Load("looks.tga"), platform::kOk);
    EXPECT_EQ(texture.DeviceTexture()->Height(), 5u);
}

} // namespace
