/*
 * Unpacks DXT1, DXT3 and DXT5 images into tightly packed rows of four-byte pixels in blue, green,
 * red, alpha order. Each 4x4 block is decoded on its own: two endpoint colours give a four-entry
 * palette, two-bit indices pick from it, and DXT3 and DXT5 then overwrite the alpha from their
 * first eight bytes. The caller supplies input of the size computed here and output of width *
 * height * 4 bytes.
 */
#include "platform/BlockDecoder.h"

#include <algorithm>

#include "platform/LittleEndian.h"

namespace platform {
namespace {

struct Bgra {
    std::uint8_t b = 0, g = 0, r = 0, a = 255;
};

Bgra Expand565(std::uint16_t c)
{
    // The top bits are repeated in the low ones so that the full range is reached: five-bit 31
    // becomes 255 and 16 becomes 132, where a plain shift would stop at 248.
    int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {static_cast<std::uint8_t>(b << 3 | b >> 2), static_cast<std::uint8_t>(g << 2 | g >> 4),
            static_cast<std::uint8_t>(r << 3 | r >> 2), 255};
}

Bgra Mix(const Bgra& x, const Bgra& y, int wx, int wy)
{
    // Weighted average, rounded down: 255 and 0 with weights 2 and 1 give 170.
    int total = wx + wy;
    auto mix = [&](int a, int b) {
        return static_cast<std::uint8_t>((a * wx + b * wy) / total);
    };
    return {mix(x.b, y.b), mix(x.g, y.g), mix(x.r, y.r), 255};
}

// The colour half of a block. DXT1 has a three-colour mode with transparent black when the
// first endpoint is not greater than the second; the colour blocks of DXT3/5 always use four.
void ColourPalette(const std::uint8_t* block, bool allowThreeColour, Bgra palette[4])
{
    std::uint16_t c0 = Read16(block), c1 = Read16(block + 2);
    palette[0] = Expand565(c0);
    palette[1] = Expand565(c1);
    // The raw 16-bit values are compared, not the expanded colours, so the order of the endpoints
    // selects the mode.
    if (c0 > c1 || !allowThreeColour) {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};
    }
}

void InterpolatedAlphas(const std::uint8_t* block, std::uint8_t alphas[8])
{
    int a0 = block[0], a1 = block[1];
    alphas[0] = static_cast<std::uint8_t>(a0);
    alphas[1] = static_cast<std::uint8_t>(a1);
    // Endpoint order picks the mode here too. A greater first value gives six steps in between:
    // 210 and 0 yield 180, 150, 120, 90, 60, 30. Otherwise there are four steps, 0 and 100
    // yielding 20, 40, 60, 80, and the last two entries are fixed at 0 and 255.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            alphas[i + 1] = static_cast<std::uint8_t>(((7 - i) * a0 + i * a1) / 7);
    } else {
        for (int i = 1; i < 5; ++i)
            alphas[i + 1] = static_cast<std::uint8_t>(((5 - i) * a0 + i * a1) / 5);
        alphas[6] = 0;
        alphas[7] = 255;
    }
}

// Decodes one 4x4 block into `texels` (row-major).
void DecodeBlock(PixelFormat format, const std::uint8_t* block, Bgra texels[16])
{
    // In DXT3 and DXT5 the colour half follows eight bytes of alpha.
    const std::uint8_t* colour = format == PixelFormat::Dxt1 ? block : block + 8;
    Bgra palette[4];
    ColourPalette(colour, format == PixelFormat::Dxt1, palette);
    // Little-endian, so the first texel's index sits in the lowest two bits.
    std::uint32_t indices = static_cast<std::uint32_t>(colour[4]) | colour[5] << 8 | colour[6] << 16 |
                            static_cast<std::uint32_t>(colour[7]) << 24;
    for (int i = 0; i < 16; ++i)
        texels[i] = palette[(indices >> (2 * i)) & 3];

    if (format == PixelFormat::Dxt3) {
        for (int i = 0; i < 16; ++i) {
            // Two texels share a byte, the low nibble first. Multiplying by 17 spreads 0..15 over
            // 0..255, so 8 becomes 136.
            int nibble = (block[i / 2] >> (4 * (i % 2))) & 15;
            texels[i].a = static_cast<std::uint8_t>(nibble * 17);
        }
    } else if (format == PixelFormat::Dxt5) {
        std::uint8_t alphas[8];
        InterpolatedAlphas(block, alphas);
        // Six bytes hold sixteen three-bit indices, some of which straddle a byte boundary, so
        // they are joined into one 48-bit number first.
        std::uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            texels[i].a = alphas[(bits >> (3 * i)) & 7];
    }
}

std::size_t BlockBytes(PixelFormat format)
{
    switch (format) {
        case PixelFormat::Dxt1: return 8;
        case PixelFormat::Dxt3:
        case PixelFormat::Dxt5: return 16;
        // Zero makes the computed size of any other format zero.
        default: return 0;
    }
}

} // namespace

std::size_t BlockCompressedSize(PixelFormat format, std::uint32_t width, std::uint32_t height)
{
    // Rounds up to whole blocks, at least one: width 5 takes two blocks and width 0 still takes
    // one. Widening before the addition keeps huge sizes from wrapping.
    std::size_t blocksWide = std::max<std::size_t>(1, (static_cast<std::size_t>(width) + 3) / 4);
    std::size_t blocksHigh = std::max<std::size_t>(1, (static_cast<std::size_t>(height) + 3) / 4);
    return blocksWide * blocksHigh * BlockBytes(format);
}

void DecodeBlockCompressed(PixelFormat format, const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                           std::uint8_t* out)
{
    std::size_t blockBytes = BlockBytes(format);
    std::uint32_t blocksWide = std::max<std::uint32_t>(1, (width + 3) / 4);
    std::uint32_t blocksHigh = std::max<std::uint32_t>(1, (height + 3) / 4);
    Bgra texels[16];
    for (std::uint32_t by = 0; by < blocksHigh; ++by) {
        for (std::uint32_t bx = 0; bx < blocksWide; ++bx) {
            DecodeBlock(format, blocks + (static_cast<std::size_t>(by) * blocksWide + bx) * blockBytes, texels);
            for (std::uint32_t ty = 0; ty < 4; ++ty) {
                for (std::uint32_t tx = 0; tx < 4; ++tx) {
                    std::uint32_t x = bx * 4 + tx, y = by * 4 + ty;
                    // Edge blocks reach past the image when a side is not a multiple of four. At
                    // width 5 the second block contributes only its first column; writing the
                    // others would spill into the next row.
                    if (x >= width || y >= height) continue;
                    const Bgra& t = texels[ty * 4 + tx];
                    std::uint8_t* p = out + (static_cast<std::size_t>(y) * width + x) * 4;
                    p[0] = t.b;
                    p[1] = t.g;
                    p[2] = t.r;
                    p[3] = t.a;
                }
            }
        }
    }
}

} // namespace platform
