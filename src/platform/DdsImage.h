#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Result.h"

namespace platform {

bool LooksLikeDds(const std::uint8_t* data, std::size_t size);

// Reads the header: size and pixel format. Fails for formats other than 32/24-bit RGB and
// DXT1/3/5, and for a file too short to hold its top level.
Result ReadDdsInfo(const std::uint8_t* data, std::size_t size, ImageInfo* info, std::string* error);

// Decodes the top level; DXT data comes out as A8R8G8B8.
Result DecodeDds(const std::uint8_t* data, std::size_t size, DecodedImage* image, std::string* error);
// The same from a whole file's bytes, which it takes: uncompressed pixels stay in that buffer.
Result DecodeDds(std::vector<std::uint8_t>&& file, DecodedImage* image, std::string* error);

} // namespace platform
