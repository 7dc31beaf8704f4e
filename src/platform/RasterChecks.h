#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Image.h"

namespace platform {

// The container checks the general-purpose decoder leaves out: it reads past the end of a
// truncated TGA or BMP as zeros instead of failing, and has no signature test for TGA.

// The file format told by signature (PNG, BMP, DDS, JPEG) or, for TGA, by a plausible header.
ImageFileFormat DetectImageFileFormat(const std::uint8_t* data, std::size_t size);

// Fails (with a reason) when the pixel data the header announces is not all in the file.
Result CheckTgaComplete(const std::uint8_t* data, std::size_t size, std::string* error);
// Fails when a PNG chunk claims more bytes than the file has left: the decoder would allocate
// what the chunk claims before finding out.
Result CheckPngChunks(const std::uint8_t* data, std::size_t size, std::string* error);
// True for a true-colour 32-bit TGA whose descriptor gives no bits to alpha.
bool TgaDeclaresNoAlpha(const std::uint8_t* data, std::size_t size);
Result CheckBmpComplete(const std::uint8_t* data, std::size_t size, std::string* error);

} // namespace platform
