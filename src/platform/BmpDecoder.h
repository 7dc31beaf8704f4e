#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Outcome.h"
#include "platform/Image.h"

namespace platform {

// BMP of the OS/2 or any Windows header, rows bottom up or top down: 1, 4 and 8-bit palettes,
// 16 and 32 bits plain or with bit fields (alpha where a mask or the samples give it), 24 bits.
// Run-length files are refused. 24-bit and palette files come out R8G8B8; 16 and 32-bit ones
// A8R8G8B8 where they carry alpha, R8G8B8 or X8R8G8B8 where not.
core::Outcome<ImageInfo> ReadBmpInfo(const std::uint8_t* data, std::size_t size);
core::Outcome<DecodedImage> DecodeBmp(const std::uint8_t* data, std::size_t size);

} // namespace platform
