#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Image.h"

namespace platform {

// The file format told by signature (PNG, BMP, DDS, JPEG) or, for TGA, by a plausible header.
ImageFileFormat DetectImageFileFormat(const std::uint8_t* data, std::size_t size);

} // namespace platform
