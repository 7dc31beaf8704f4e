/*
 * Describes pixel formats by size and name, and expands uncompressed pixels to 32-bit words.
 * PixelsToArgb picks a small reader for the format, Convert runs it over the pixels, and the
 * reader passes its bytes to Word in alpha, red, green, blue order.
 */
#include "platform/PixelFormat.h"

namespace platform {

std::uint32_t BytesPerPixel(PixelFormat format)
{
    switch (format) {
        case PixelFormat::R8G8B8: return 3;
        case PixelFormat::A8R8G8B8:
        case PixelFormat::X8R8G8B8:
        case PixelFormat::A8B8G8R8:
        case PixelFormat::X8B8G8R8: return 4;
        // The enum has a fixed 32-bit base type, so values outside its named list can arrive here
        // too.
        default: return 0;
    }
}

const char* PixelFormatName(PixelFormat format)
{
    switch (format) {
        case PixelFormat::R8G8B8: return "R8G8B8";
        case PixelFormat::A8R8G8B8: return "A8R8G8B8";
        case PixelFormat::X8R8G8B8: return "X8R8G8B8";
        case PixelFormat::A8B8G8R8: return "A8B8G8R8";
        case PixelFormat::X8B8G8R8: return "X8B8G8R8";
        case PixelFormat::Dxt1: return "DXT1";
        case PixelFormat::Dxt3: return "DXT3";
        case PixelFormat::Dxt5: return "DXT5";
        default: return "unknown";
    }
}

namespace {

// Each argument must be at most 255, since nothing is masked and a larger value would spill into
// the next channel.
std::uint32_t Word(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// The format is chosen once, outside the loop: a whole background goes through here on every
// room change.
template <typename Read>
void Convert(const std::uint8_t* pixels, std::size_t count, std::size_t bpp, std::uint32_t* argb, Read read)
{
    // The step bpp must match the number of bytes the reader uses, as with 3 for R8G8B8, or later
    // pixels would be read out of phase.
    for (std::size_t i = 0; i < count; ++i, pixels += bpp)
        argb[i] = read(pixels);
}

} // namespace

bool PixelsToArgb(const std::uint8_t* pixels, std::size_t count, PixelFormat format, std::uint32_t* argb)
{
    switch (format) {
        case PixelFormat::R8G8B8:
            // Blue is stored first, so the bytes 10 20 30 in hex become 0xFF302010.
            Convert(pixels, count, 3, argb, [](const std::uint8_t* p) { return Word(0xFF, p[2], p[1], p[0]); });
            return true;
        case PixelFormat::A8R8G8B8:
            Convert(pixels, count, 4, argb, [](const std::uint8_t* p) { return Word(p[3], p[2], p[1], p[0]); });
            return true;
        case PixelFormat::X8R8G8B8:
            Convert(pixels, count, 4, argb, [](const std::uint8_t* p) { return Word(0xFF, p[2], p[1], p[0]); });
            return true;
        case PixelFormat::A8B8G8R8:
            Convert(pixels, count, 4, argb, [](const std::uint8_t* p) { return Word(p[3], p[0], p[1], p[2]); });
            return true;
        case PixelFormat::X8B8G8R8:
            Convert(pixels, count, 4, argb, [](const std::uint8_t* p) { return Word(0xFF, p[0], p[1], p[2]); });
            return true;
        default: return false;
    }
}

} // namespace platform
