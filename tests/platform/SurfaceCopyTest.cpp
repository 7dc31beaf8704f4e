/*
 * Copies pixels between surfaces on a device that needs no window, then reads the 1024 by 768 back
 * buffer to see what changed. Sources carry a known byte pattern, so a copied pixel can be traced
 * to its place in the source. The refusal cases go through both CheckSurfaceCopy and
 * UpdateSurface, which must agree, and the buffer must keep its cleared colour. The last test
 * leaves copying aside and checks how stored bytes become ARGB values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/SurfaceCopy.h"
#include "platform/headless/HeadlessRenderDevice.h"

using namespace platform;

namespace {

// Each byte is its index plus the seed, wrapping at 256, so neighbouring pixels differ and a copy
// shifted by a pixel or a row shows up. The caller owns the surface.
std::unique_ptr<Surface> Filled(RenderDevice& device, std::uint32_t width, std::uint32_t height, PixelFormat format,
                                MemoryPool pool, std::uint8_t seed)
{
    auto surface = device.CreateOffscreenPlainSurface(width, height, format, pool);
    for (std::size_t i = 0; i < surface->ByteSize(); ++i)
        surface->Pixels()[i] = static_cast<std::uint8_t>(seed + i);
    return surface;
}

} // namespace

TEST(SurfaceCopy, CopiesExactPixelsIntoTheBackBufferAndNothingElse)
{
    HeadlessRenderDevice device;
    device.Clear(0xFF0000FF, 1.0f);
    auto source = Filled(device, 4, 3, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory, 7);
    // Right and bottom are exclusive: this takes columns 1 and 2 of rows 1 and 2, a 2 by 2 block.
    Rect part{1, 1, 3, 3};
    ASSERT_EQ(device.UpdateSurface(*source, &part, *device.GetBackBuffer(), 100, 200), kOk);

    std::vector<std::uint32_t> pixels = device.ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 1024u * 768u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::uint32_t stored;
            std::memcpy(&stored, source->Pixels() + (1 + y) * source->Pitch() + (1 + x) * 4, 4);
            // The fourth byte of an X8 pixel is not colour. The pattern fills it anyway, and
            // reading back must give it as 0xFF.
            EXPECT_EQ(pixels[(200 + y) * 1024 + 100 + x], stored | 0xFF000000u) << x << "," << y;
        }
    }
    // These pixels touch the block from above (row 199), the right (column 102) and below (row
    // 202), so a copy one row or column too large fails here.
    EXPECT_EQ(pixels[199 * 1024 + 100], 0xFF0000FFu);
    EXPECT_EQ(pixels[200 * 1024 + 102], 0xFF0000FFu);
    EXPECT_EQ(pixels[202 * 1024 + 100], 0xFF0000FFu);
}

TEST(SurfaceCopy, WholeSurfaceAtTheFarCornerFits)
{
    HeadlessRenderDevice device;
    auto source = Filled(device, 24, 8, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory, 1);
    // 1000 + 24 = 1024 and 760 + 8 = 768: touching the edges exactly is allowed.
    EXPECT_EQ(device.UpdateSurface(*source, nullptr, *device.GetBackBuffer(), 1000, 760), kOk);
}

TEST(SurfaceCopy, RefusesBrokenRulesAndCopiesNothing)
{
    HeadlessRenderDevice device;
    auto good = Filled(device, 8, 8, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory, 3);
    auto rgb24 = Filled(device, 8, 8, PixelFormat::R8G8B8, MemoryPool::SystemMemory, 3);
    auto alpha = Filled(device, 8, 8, PixelFormat::A8R8G8B8, MemoryPool::SystemMemory, 3);
    auto gpuSide = Filled(device, 8, 8, PixelFormat::X8R8G8B8, MemoryPool::Default, 3);
    struct Case {
        const char* name;
        const Surface* source;
        std::optional<Rect> rect;
        std::int32_t x, y;
    };
    // Each case breaks one rule by the smallest step where there is one: 1017 + 8 = 1025 and 761 +
    // 8 = 769 overshoot the buffer by a single pixel.
    const Case cases[] = {
        {"24-bit into the 32-bit back buffer", rgb24.get(), std::nullopt, 0, 0},
        {"alpha format into the X8 back buffer", alpha.get(), std::nullopt, 0, 0},
        {"source not in system memory", gpuSide.get(), std::nullopt, 0, 0},
        {"rectangle past the source's right", good.get(), Rect{4, 0, 9, 8}, 0, 0},
        {"rectangle above the source", good.get(), Rect{0, -1, 8, 8}, 0, 0},
        {"empty rectangle", good.get(), Rect{2, 2, 2, 5}, 0, 0},
        {"past the destination's right", good.get(), std::nullopt, 1017, 0},
        {"past the destination's bottom", good.get(), std::nullopt, 0, 761},
        {"negative destination", good.get(), std::nullopt, -1, 0},
    };
    device.Clear(0xFF123456, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null rectangle stands for the whole source.
        const Rect* rect = c.rect ? &*c.rect : nullptr;
        std::string reason;
        Rect resolved;
        EXPECT_NE(CheckSurfaceCopy(*c.source, rect, *device.GetBackBuffer(), c.x, c.y, &resolved, &reason), kOk);
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(device.UpdateSurface(*c.source, rect, *device.GetBackBuffer(), c.x, c.y), kOk);
    }
    // One look after all the cases is enough, since a single stray write would remain. ASSERT
    // stops at the first wrong pixel instead of reporting up to 786,432 of them.
    for (std::uint32_t p : device.ReadBackBuffer())
        ASSERT_EQ(p, 0xFF123456u);
    // The destination must be a default-pool surface.
    EXPECT_NE(device.UpdateSurface(*good, nullptr, *alpha, 0, 0), kOk);
}

TEST(SurfaceCopy, SurfaceToArgbReadsEachFormat)
{
    struct Case {
        PixelFormat format;
        std::vector<std::uint8_t> bytes;
        std::uint32_t argb;
    };
    // Bytes are in memory order, lowest first, so the R8G8B8 and A8R8G8B8 rows begin with blue.
    // The X formats must ignore their 0x40 and yield 0xFF.
    const Case cases[] = {
        {PixelFormat::R8G8B8, {0x30, 0x20, 0x10}, 0xFF102030},
        {PixelFormat::A8R8G8B8, {0x30, 0x20, 0x10, 0x40}, 0x40102030},
        {PixelFormat::X8R8G8B8, {0x30, 0x20, 0x10, 0x40}, 0xFF102030},
        {PixelFormat::A8B8G8R8, {0x10, 0x20, 0x30, 0x40}, 0x40102030},
        {PixelFormat::X8B8G8R8, {0x10, 0x20, 0x30, 0x40}, 0xFF102030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PixelFormatName(c.format));
        Surface s(1, 1, c.format, MemoryPool::SystemMemory);
        std::memcpy(s.Pixels(), c.bytes.data(), c.bytes.size());
        EXPECT_EQ(SurfaceToArgb(s), std::vector<std::uint32_t>{c.argb});
    }
}
