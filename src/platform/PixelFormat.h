#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Pixel formats as image files store them. Surface copies need equal formats on both sides.
enum class PixelFormat : std::uint32_t {
    Unknown = 0,
    R8G8B8 = 20,   // 24-bit, bytes B, G, R
    A8R8G8B8 = 21, // 32-bit, little-endian 0xAARRGGBB
    X8R8G8B8 = 22, // 32-bit, alpha byte unused
    A8B8G8R8 = 32, // 32-bit, bytes R, G, B, A
    X8B8G8R8 = 33,
    Dxt1 = 0x31545844,
    Dxt3 = 0x33545844,
    Dxt5 = 0x35545844,
};

// Bytes per pixel of the uncompressed formats, 0 for block-compressed or unknown ones.
std::uint32_t BytesPerPixel(PixelFormat format);
const char* PixelFormatName(PixelFormat format);
// Converts count pixels of an uncompressed format to 0xAARRGGBB (opaque where the format has no
// alpha); false, writing nothing, for other formats.
bool PixelsToArgb(const std::uint8_t* pixels, std::size_t count, PixelFormat format, std::uint32_t* argb);

} // namespace platform
