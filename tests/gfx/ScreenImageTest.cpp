/*
 * Loads image files into surfaces and copies them to the back buffer, on a headless device whose
 * pixels can be read back. Load() takes the size and format from the file, and CopyFrom() needs a
 * source of the back buffer's own format that fits at the given place. Failures come back as
 * result codes. Trouble with a file is also named on stderr, once per image, while a copy that
 * merely falls off the screen stays silent. The files are generated by the tests in a scratch
 * directory.
 */
#include <gtest/gtest.h>

#include "gfx/ScreenImage.h"
#include "gfx/TestFiles.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

using testfiles::DdsKind;

class ScreenImageTest : public ::testing::Test {
protected:
    testfiles::ScratchDirectory directory_;
    platform::HeadlessPlatform platform_;
    platform::HeadlessRenderDevice& device_ = platform_.HeadlessDevice();
    // The target of the copies. It has no surface until SetUp() attaches the back buffer.
    ScreenImage backBuffer_{&device_};

    void SetUp() override { ASSERT_EQ(backBuffer_.AttachBackBuffer(), platform::kOk); }

    std::uint32_t BackBufferPixel(std::uint32_t x, std::uint32_t y)
    {
        // The pixels come row by row, 1024 to a row. The top byte is masked off because it carries
        // no colour; at() throws if a test asks for a place outside the buffer.
        const std::vector<std::uint32_t> pixels = device_.ReadBackBuffer();
        return pixels.at(y * 1024 + x) & 0x00FFFFFF;
    }
};

TEST_F(ScreenImageTest, LoadKeepsTheFilesSizeAndFormat)
{
    testfiles::WriteBytes("a.dds", testfiles::MakeDds(5, 3, DdsKind::A8R8G8B8, testfiles::Solid(0x80112233)));
    ScreenImage image(&device_);
    ASSERT_EQ(image.Load("a.dds"), platform::kOk);
    ASSERT_NE(image.Surface(), nullptr);
    EXPECT_EQ(image.Info().width, 5u);
    EXPECT_EQ(image.Info().height, 3u);
    // The file's format is kept, alpha included, and not converted to that of the back buffer.
    EXPECT_EQ(image.Surface()->Format(), platform::PixelFormat::A8R8G8B8);
    EXPECT_EQ(image.Surface()->Pool(), platform::MemoryPool::SystemMemory);
}

TEST_F(ScreenImageTest, CopiesAnImageOfTheBackBuffersFormatExactly)
{
    // Every pixel gets a value of its own from its column and row, so a shifted or swapped copy
    // would be noticed.
    testfiles::WriteBytes("bg.dds", testfiles::MakeDds(8, 4, DdsKind::X8R8G8B8, [](std::uint32_t x, std::uint32_t y) {
                              return 0x00010203u * (x + 1) + (y << 20);
                          }));
    ScreenImage image(&device_);
    ASSERT_EQ(image.Load("bg.dds"), platform::kOk);
    // A null rectangle copies the whole image.
    ASSERT_EQ(backBuffer_.CopyFrom(&image, nullptr, 100, 200), platform::kOk);
    EXPECT_EQ(BackBufferPixel(100, 200), 0x00010203u);
    // This is the last pixel, column 7 and row 3: 0x010203 * 8 is 0x081018, and the row adds
    // 0x300000, giving 0x381018.
    EXPECT_EQ(BackBufferPixel(107, 203), (0x00010203u * 8 + (3u << 20)) & 0xFFFFFF);

    // The part starts at column 2 and row 1 of the image, so the pixel that lands at 0, 0 is
    // 0x030609 + 0x100000 = 0x130609.
    const platform::Rect part{2, 1, 4, 3};
    ASSERT_EQ(backBuffer_.CopyFrom(&image, &part, 0, 0), platform::kOk);
    EXPECT_EQ(BackBufferPixel(0, 0), (0x00010203u * 3 + (1u << 20)) & 0xFFFFFF);
}

// Paint programs write opaque 32-bit TGA files declaring no alpha bits: the back buffer's own
// format, so they serve as backgrounds.
TEST_F(ScreenImageTest, AThirtyTwoBitTgaWithoutAlphaBitsCopiesAsABackground)
{
    testfiles::Bytes tga =
        testfiles::MakeTga32(6, 2, [](std::uint32_t x, std::uint32_t y) { return 0x00102030u + x + (y << 16); });
    // In a TGA header the low four bits of byte 17 give the number of alpha bits. Clearing them
    // declares none, and the upper bits, which hold the row order, stay as they were.
    tga[17] &= 0xF0;
    testfiles::WriteBytes("bg.tga", tga);
    ScreenImage image(&device_);
    ASSERT_EQ(image.Load("bg.tga"), platform::kOk);
    EXPECT_EQ(image.Surface()->Format(), platform::PixelFormat::X8R8G8B8);
    ASSERT_EQ(backBuffer_.CopyFrom(&image, nullptr, 10, 20), platform::kOk);
    EXPECT_EQ(BackBufferPixel(10, 20), 0x102030u);
    // Column 5 adds 5 and row 1 adds 0x10000 to 0x102030.
    EXPECT_EQ(BackBufferPixel(15, 21), 0x112035u);
}

TEST_F(ScreenImageTest, RefusesToCopyAnotherPixelFormatAndSaysSoOnce)
{
    // Fills the buffer with a known blue, so that any pixel written by the refused copies would
    // show.
    device_.Clear(0xFF0000FF, 1.0f);
    testfiles::WriteBytes("rgb24.dds", testfiles::MakeDds(4, 4, DdsKind::R8G8B8, testfiles::Solid(0xFFFFFFFF)));
    ScreenImage image(&device_);
    ASSERT_EQ(image.Load("rgb24.dds"), platform::kOk);
    EXPECT_EQ(image.Surface()->Format(), platform::PixelFormat::R8G8B8);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::Failed(backBuffer_.CopyFrom(&image, nullptr, 0, 0)));
    // The second attempt fails like the first but must not repeat the message, since a game may
    // try the same copy in every frame.
    EXPECT_TRUE(platform::Failed(backBuffer_.CopyFrom(&image, nullptr, 0, 0)));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfiles::CountLinesContaining(errors, "rgb24.dds"), 1) << errors;
    EXPECT_EQ(BackBufferPixel(0, 0), 0x0000FFu) << "nothing copied";
}

// A panel sliding in from the bottom places its buttons partly below the screen for a moment.
TEST_F(ScreenImageTest, ACopyPlacedPartlyOffTheScreenFailsWithoutBlamingTheFile)
{
    testfiles::WriteBytes("button.dds", testfiles::MakeDds(100, 40, DdsKind::X8R8G8B8, testfiles::Solid(0xFF00FF00)));
    ScreenImage image(&device_);
    ASSERT_EQ(image.Load("button.dds"), platform::kOk);
    testing::internal::CaptureStderr();
    // The width fits, but 740 + 40 is 780 and the screen ends at 768. The next copy starts one
    // pixel too far left. Neither is clipped to the part that would fit.
    EXPECT_TRUE(platform::Failed(backBuffer_.CopyFrom(&image, nullptr, 750, 740)));
    EXPECT_TRUE(platform::Failed(backBuffer_.CopyFrom(&image, nullptr, -1, 0)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // 1024 - 100 is 924 and 768 - 40 is 728, so the image touches the right and bottom edges
    // exactly.
    EXPECT_EQ(backBuffer_.CopyFrom(&image, nullptr, 924, 728), platform::kOk) << "the last place that fits";
}

TEST_F(ScreenImageTest, CopyWithoutSourceOrDeviceFails)
{
    EXPECT_EQ(backBuffer_.CopyFrom(nullptr, nullptr, 0, 0), platform::kFail);
    // This image has a device but nothing loaded, so there is no surface to copy from.
    ScreenImage empty(&device_);
    EXPECT_EQ(backBuffer_.CopyFrom(&empty, nullptr, 0, 0), platform::kFail);
    ScreenImage deviceless(nullptr);
    EXPECT_EQ(deviceless.AttachBackBuffer(), platform::kFail);
    EXPECT_EQ(deviceless.CreateSurface(4, 4, platform::PixelFormat::X8R8G8B8, platform::MemoryPool::SystemMemory),
              platform::kFail);
}

// A file that must not load. Empty bytes mean that no file is written at all, which makes the
// "missing" case. The name also becomes the test's name, so it has to stay within letters, digits
// and underscores.
struct BadImage {
    const char* name;
    testfiles::Bytes bytes;
};

class BadImageTest : public ScreenImageTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, LoadFailsWithOneLineAndLeavesNoSurface)
{
    const BadImage& bad = GetParam();
    const std::string file = std::string(bad.name) + ".dds";
    if (!bad.bytes.empty()) testfiles::WriteBytes(file, bad.bytes);
    ScreenImage image(&device_);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::Failed(image.Load(file)));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image.Surface(), nullptr);
    EXPECT_EQ(testfiles::CountLinesContaining(errors, file), 1) << errors;
    // An image whose load failed must also be refused as a source, not copied as blank pixels.
    EXPECT_TRUE(platform::Failed(backBuffer_.CopyFrom(&image, nullptr, 0, 0)));
}

// Half of the bytes are enough for the 128-byte DDS header but not for the 16 * 16 * 4 = 1024
// bytes of pixels it announces.
testfiles::Bytes Truncated()
{
    testfiles::Bytes b = testfiles::MakeDds(16, 16, DdsKind::X8R8G8B8, testfiles::Solid(0));
    b.resize(b.size() / 2);
    return b;
}

// Fills the bytes from a fixed formula, so the file is the same in every run. The cast keeps the
// low byte: the first two are 13 and 252.
testfiles::Bytes Garbage()
{
    testfiles::Bytes b(300);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7919 + 13);
    return b;
}

// The last case is a well-formed file, refused for its block-compressed format and not for damage.
INSTANTIATE_TEST_SUITE_P(
    Files, BadImageTest,
    ::testing::Values(BadImage{"missing", {}}, BadImage{"truncated", Truncated()}, BadImage{"garbage", Garbage()},
                      BadImage{"headeronly", testfiles::Bytes{'D', 'D', 'S', ' ', 124, 0}},
                      BadImage{"blockcompressed", testfiles::MakeDds(8, 8, DdsKind::Dxt1, testfiles::Solid(0))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenImageTest, AFailedReloadKeepsThePreviousImage)
{
    testfiles::WriteBytes("good.dds", testfiles::MakeDds(2, 2, DdsKind::X8R8G8B8, testfiles::Solid(0x00ABCDEF)));
    ScreenImage image(&device_);
    ASSERT_EQ(image.Load("good.dds"), platform::kOk);
    testing::internal::CaptureStderr();
    // The failed load must leave the image as it was, so the surface and the width of 2 from the
    // first file are still there.
    EXPECT_TRUE(platform::Failed(image.Load("nothing-here.dds")));
    // Ends the capture and drops the expected message, which is not the subject of this test.
    testing::internal::GetCapturedStderr();
    ASSERT_NE(image.Surface(), nullptr);
    EXPECT_EQ(image.Info().width, 2u);
}

} // namespace
