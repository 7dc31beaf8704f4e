#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Outcome.h"
#include "platform/Image.h"

namespace platform {

// True for a header a TGA writer could have made: the file format has no signature.
bool LooksLikeTga(const std::uint8_t* data, std::size_t size);

// TGA, plain or run-length: true colour of 15, 16, 24 or 32 bits, greyscale of 8 bits (16 with
// alpha), colour-mapped of 8 or 16-bit indices into 15 to 32-bit entries; either origin.
// 32-bit true colour and 32-bit maps come out A8R8G8B8 (X8R8G8B8 when the descriptor gives
// alpha no bits), grey with alpha A8R8G8B8, the rest R8G8B8.
core::Outcome<ImageInfo> ReadTgaInfo(const std::uint8_t* data, std::size_t size);
core::Outcome<DecodedImage> DecodeTga(const std::uint8_t* data, std::size_t size);

} // namespace platform
