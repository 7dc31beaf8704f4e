#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Outcome.h"
#include "platform/Image.h"

namespace platform {

// PNG through libpng: every colour type and bit depth, interlaced or not, with a tRNS chunk
// taken as alpha. Sixteen-bit samples are scaled to eight. Out come A8R8G8B8 pixels where the
// file has alpha, R8G8B8 where it has none. Checksums are checked; a bad one refuses the file.
core::Outcome<ImageInfo> ReadPngInfo(const std::uint8_t* data, std::size_t size);
core::Outcome<DecodedImage> DecodePng(const std::uint8_t* data, std::size_t size);

} // namespace platform
