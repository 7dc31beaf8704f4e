#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/Image.h"

namespace platform {

bool LooksLikeDds(const std::uint8_t* data, std::size_t size);

// Reads the header: size and pixel format. Fails for formats other than 32/24-bit RGB and
// DXT1/3/5, and for a file too short to hold its top level.
core::Outcome<ImageInfo> ReadDdsInfo(const std::uint8_t* data, std::size_t size);

// Decodes the top level; DXT data comes out as A8R8G8B8.
core::Outcome<DecodedImage> DecodeDds(const std::uint8_t* data, std::size_t size);
// The same from a whole file's bytes, which it takes: uncompressed pixels stay in that buffer.
core::Outcome<DecodedImage> DecodeDds(std::vector<std::uint8_t>&& file);

} // namespace platform
