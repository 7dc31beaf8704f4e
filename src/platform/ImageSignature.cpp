/*
 * Tells an image's format from its first bytes, testing one format after another until one
 * matches. Each signature compared here checks the size first, so a short or empty buffer is not
 * read past its end.
 */
#include "platform/ImageSignature.h"

#include <cstring>

#include "platform/DdsImage.h"
#include "platform/TgaDecoder.h"

namespace platform {

ImageFileFormat DetectImageFileFormat(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFileFormat::Png;
    if (LooksLikeDds(data, size)) return ImageFileFormat::Dds;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFileFormat::Bmp;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFileFormat::Jpeg;
    // Tried last, so a file with a real signature is not taken for a TGA.
    if (LooksLikeTga(data, size)) return ImageFileFormat::Tga;
    return ImageFileFormat::Unknown;
}

} // namespace platform
