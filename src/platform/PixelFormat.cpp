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

std::uint32_t ReadPixelArgb(const std::uint8_t* p, PixelFormat format)
{
    auto word = [](std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return a << 24 | r << 16 | g << 8 | b;
    };
    switch (format) {
        case PixelFormat::R8G8B8: return word(0xFF, p[2], p[1], p[0]);
        case PixelFormat::A8R8G8B8: return word(p[3], p[2], p[1], p[0]);
        case PixelFormat::X8R8G8B8: return word(0xFF, p[2], p[1], p[0]);
        case PixelFormat::A8B8G8R8: return word(p[3], p[0], p[1], p[2]);
        case PixelFormat::X8B8G8R8: return word(0xFF, p[0], p[1], p[2]);
        default: return 0;
    }
}

} // namespace platform
