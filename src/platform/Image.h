#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/PixelFormat.h"

namespace platform {

enum class ImageFileFormat { Unknown, Dds, Tga, Png, Bmp, Jpeg };

struct ImageInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PixelFormat format = PixelFormat::Unknown; // the pixel format as stored in the file
    ImageFileFormat fileFormat = ImageFileFormat::Unknown;
};

// An image decoded by content (not by extension). `pixels` holds the top mip level in the
// file's own format (`info.format`), rows tightly packed; block-compressed files are expanded
// to A8R8G8B8 in `pixels` while `info.format` still names the file's format.
struct DecodedImage {
    ImageInfo info;
    PixelFormat pixelFormat = PixelFormat::Unknown; // the format of `pixels`
    std::vector<std::uint8_t> pixels;
};

// Decodes only as much as needed to tell the size and format. Every failure says why; a size
// larger than the limit or than the file can hold is refused before memory is taken for it.
core::Outcome<ImageInfo> ReadImageInfo(const std::string& path);
core::Outcome<DecodedImage> DecodeImageFile(const std::string& path);
core::Outcome<DecodedImage> DecodeImageMemory(const std::uint8_t* data, std::size_t size);

// What a decode that stopped after the header tells: the information, or why it failed.
core::Outcome<ImageInfo> InfoOf(const core::Outcome<DecodedImage>& header);

// Converts any decoded image to 32-bit 0xAARRGGBB words (opaque where the format has no alpha).
std::vector<std::uint32_t> ToArgb(const DecodedImage& image);

} // namespace platform
