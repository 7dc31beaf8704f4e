#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PixelFormat.h"

namespace platform {

// Bytes of the 4x4-block data of one DXT1/3/5 image level; 0 for other formats.
std::size_t BlockCompressedSize(PixelFormat format, std::uint32_t width, std::uint32_t height);

// Expands a DXT1/3/5 level to A8R8G8B8 bytes (B, G, R, A per pixel), rows tightly packed.
// `blocks` holds BlockCompressedSize bytes; `out` width * height * 4.
void DecodeBlockCompressed(PixelFormat format, const std::uint8_t* blocks, std::uint32_t width, std::uint32_t height,
                           std::uint8_t* out);

} // namespace platform
