#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/DeferredBackBuffer.h"

using namespace platform;

namespace {

constexpr std::uint32_t kWidth = 64, kHeight = 48;

std::unique_ptr<Surface> Solid(std::uint32_t width, std::uint32_t height, std::uint32_t argb)
{
    auto surface = std::make_unique<Surface>(width, height, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto* words = reinterpret_cast<std::uint32_t*>(surface->Pixels());
    std::fill(words, words + width * height, argb);
    surface->MarkChanged();
    return surface;
}

std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y)
{
    return pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}

const Rect kWhole{0, 0, static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};

} // namespace

// Writes are applied late; what they wrote must be what the source held when each was made.
TEST(DeferredBackBuffer, CopiesKeepTheSourceAsItWasWhenCopied)
{
    DeferredBackBuffer buffer(kWidth, kHeight);
    auto source = Solid(8, 8, 0xFF112233);
    buffer.Copy(*source, {0, 0, 8, 8}, 0, 0);
    // Rewritten after the copy: only the second copy sees the new colour.
    auto* words = reinterpret_cast<std::uint32_t*>(source->Pixels());
    std::fill(words, words + 64, 0xFF445566);
    source->MarkChanged();
    buffer.Copy(*source, {0, 0, 8, 8}, 10, 0);
    // Freed, and a new surface likely made at its address with the same history.
    source.reset();
    auto other = Solid(8, 8, 0xFF778899);
    buffer.Copy(*other, {2, 2, 6, 6}, 20, 0);
    other.reset();

    const std::vector<std::uint32_t> pixels = buffer.ReadArgb();
    EXPECT_EQ(At(pixels, 7, 7), 0xFF112233u);
    EXPECT_EQ(At(pixels, 10, 0), 0xFF445566u);
    EXPECT_EQ(At(pixels, 20, 0), 0xFF778899u);
    EXPECT_EQ(At(pixels, 23, 3), 0xFF778899u);
    EXPECT_EQ(At(pixels, 24, 0), 0xFF000000u);
}

TEST(DeferredBackBuffer, WritesLandInOrderWithTheirSourceRectangle)
{
    DeferredBackBuffer buffer(kWidth, kHeight);
    // A source whose every pixel names its place, copied from an inner rectangle.
    auto source = std::make_unique<Surface>(16, 16, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto* words = reinterpret_cast<std::uint32_t*>(source->Pixels());
    for (std::uint32_t i = 0; i < 256; ++i)
        words[i] = 0xFF000000u | i;
    source->MarkChanged();
    auto background = Solid(kWidth, kHeight, 0xFF0000FF);

    buffer.Fill(kWhole, 0xFFFF0000);
    buffer.Copy(*background, kWhole, 0, 0);
    buffer.Fill({0, 0, 4, 4}, 0xFF00FF00);
    buffer.Copy(*source, {3, 5, 7, 8}, 2, 2); // over part of the fill

    const std::vector<std::uint32_t> pixels = buffer.ReadArgb();
    EXPECT_EQ(At(pixels, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 1, 3), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 2, 2), 0xFF000000u | (5 * 16 + 3));
    EXPECT_EQ(At(pixels, 5, 4), 0xFF000000u | (7 * 16 + 6));
    EXPECT_EQ(At(pixels, 6, 2), 0xFF0000FFu);
    EXPECT_EQ(At(pixels, 63, 47), 0xFF0000FFu);
    // A read applies the queue once; reading again gives the same picture.
    EXPECT_EQ(buffer.ReadArgb(), pixels);
}

// A game frame clears and copies the background every frame and nobody reads the pixels: the
// queue must not grow with the frames, and pieces past its limit must still all be drawn.
TEST(DeferredBackBuffer, FramesDoNotPileUpAndLongQueuesStayExact)
{
    DeferredBackBuffer buffer(kWidth, kHeight);
    auto background = Solid(kWidth, kHeight, 0xFF202020);
    for (int frame = 0; frame < 1000; ++frame) {
        buffer.Fill(kWhole, 0xFF000000);
        buffer.Copy(*background, kWhole, 0, 0);
        buffer.Fill({0, 0, 1, 1}, 0xFF000000u | static_cast<std::uint32_t>(frame));
    }
    EXPECT_LE(buffer.PendingWrites(), 2u);
    EXPECT_EQ(At(buffer.ReadArgb(), 0, 0), 0xFF000000u | 999u);

    auto dot = Solid(1, 1, 0xFFABCDEF);
    for (int i = 0; i < 1000; ++i)
        buffer.Copy(*dot, {0, 0, 1, 1}, i % kWidth, (i / kWidth) % kHeight);
    const std::vector<std::uint32_t> pixels = buffer.ReadArgb();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(At(pixels, i % kWidth, (i / kWidth) % kHeight), 0xFFABCDEFu) << i;
    EXPECT_EQ(At(pixels, 63, 47), 0xFF202020u);
}
