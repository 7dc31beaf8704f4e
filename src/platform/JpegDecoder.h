#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Outcome.h"
#include "platform/Image.h"

namespace platform {

// JPEG through libjpeg: baseline, progressive and arithmetic-coded files, greyscale, YCbCr,
// RGB, and CMYK or YCCK with the inverted samples of an Adobe marker. Out come opaque R8G8B8
// pixels. A file that ends before its last scan is refused, not padded with grey.
core::Outcome<ImageInfo> ReadJpegInfo(const std::uint8_t* data, std::size_t size);
core::Outcome<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size);

} // namespace platform
