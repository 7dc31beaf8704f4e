/*
 * Recognises image files by their bytes and checks that headers and pixel data fit the given size
 * before anything decodes them. DetectImageFileFormat picks the format, and the separate TGA, PNG
 * and BMP checks then measure the content against the file's length. The TGA functions share
 * PlausibleTga, which must pass before ReadTgaHeader is used, because that reader does no bounds
 * check. Sizes are unsigned, so comparisons subtract only after the offset is known to lie within
 * the file.
 */
#include "platform/RasterChecks.h"

#include <cstring>

#include "platform/DdsImage.h"
#include "platform/LittleEndian.h"

namespace platform {
namespace {

constexpr std::size_t kTgaHeaderBytes = 18;

std::uint32_t ReadBig32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

struct TgaHeader {
    std::size_t idLength, colourMapType, imageType, mapLength, mapEntryBits, width, height, bits;
};

TgaHeader ReadTgaHeader(const std::uint8_t* d)
{
    return {d[0], d[1], d[2], Read16(d + 5), d[7], Read16(d + 12), Read16(d + 14), d[16]};
}

// TGA has no signature at its start, so this accepts only field combinations that make sense
// together: a known image type, a non-zero size, and a pixel depth that suits the type.
bool PlausibleTga(const std::uint8_t* data, std::size_t size)
{
    if (size < kTgaHeaderBytes) return false;
    TgaHeader h = ReadTgaHeader(data);
    bool mapped = h.imageType == 1 || h.imageType == 9;
    bool trueColour = h.imageType == 2 || h.imageType == 10;
    bool grey = h.imageType == 3 || h.imageType == 11;
    if (!mapped && !trueColour && !grey) return false;
    // A colour map is required for mapped images but allowed for the others, which may carry one
    // unused.
    if (h.colourMapType > 1 || (mapped && h.colourMapType != 1)) return false;
    if (h.width == 0 || h.height == 0) return false;
    if (mapped) {
        bool entryOk = h.mapEntryBits == 15 || h.mapEntryBits == 16 || h.mapEntryBits == 24 || h.mapEntryBits == 32;
        return entryOk && (h.bits == 8 || h.bits == 16);
    }
    if (grey) return h.bits == 8 || h.bits == 16;
    return h.bits == 15 || h.bits == 16 || h.bits == 24 || h.bits == 32;
}

// Walks the run-length packets; false when they run off the end of the file.
bool RunLengthComplete(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t pixels,
                       std::size_t pixelBytes)
{
    std::size_t done = 0;
    while (done < pixels) {
        if (offset >= size) return false;
        std::uint8_t packet = data[offset++];
        std::size_t count = (packet & 0x7F) + 1u;
        // The high bit marks a run that stores one pixel, otherwise the pixels follow in full.
        // With 3-byte pixels, 0x82 stands for 3 pixels in 3 bytes and 0x02 for 3 pixels in 9
        // bytes.
        std::size_t bytes = (packet & 0x80) ? pixelBytes : count * pixelBytes;
        if (size - offset < bytes) return false;
        offset += bytes;
        // The last packet may overshoot the pixel count, which still counts as complete.
        done += count;
    }
    return true;
}

} // namespace

ImageFileFormat DetectImageFileFormat(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFileFormat::Png;
    if (LooksLikeDds(data, size)) return ImageFileFormat::Dds;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFileFormat::Bmp;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFileFormat::Jpeg;
    // Must stay last: this test rests on plausible fields alone and could claim a file that has a
    // real signature.
    if (PlausibleTga(data, size)) return ImageFileFormat::Tga;
    return ImageFileFormat::Unknown;
}

Result CheckTgaComplete(const std::uint8_t* data, std::size_t size, std::string* error)
{
    if (!PlausibleTga(data, size)) return Fail(error, "corrupt TGA header");
    TgaHeader h = ReadTgaHeader(data);
    // Pixel data starts after the header, the id field and the colour map. Entry sizes round up to
    // whole bytes, so 15 bits take (15 + 7) / 8 = 2.
    std::size_t offset = kTgaHeaderBytes + h.idLength + h.mapLength * ((h.mapEntryBits + 7) / 8);
    std::size_t pixels = h.width * h.height;
    std::size_t pixelBytes = (h.bits + 7) / 8;
    // Without this test, the subtraction below could wrap to a huge size and pass.
    if (offset > size) return Fail(error, "truncated TGA header");
    // Types 9 to 11 are the run-length forms of 1 to 3, so their length is known only by walking
    // the packets.
    bool complete = h.imageType >= 9 ? RunLengthComplete(data, size, offset, pixels, pixelBytes)
                                     : size - offset >= pixels * pixelBytes;
    return complete ? kOk : Fail(error, "truncated TGA pixel data");
}

// Steps from chunk to chunk by the declared lengths and rejects one that exceeds the remaining
// bytes. Checksums are not verified, and a file that stops without IEND still passes. The data
// must hold at least the 8 signature bytes, because size - offset is unsigned.
Result CheckPngChunks(const std::uint8_t* data, std::size_t size, std::string* error)
{
    constexpr std::size_t kSignatureBytes = 8, kFrameBytes = 12; // length, type, CRC
    for (std::size_t offset = kSignatureBytes; size - offset >= 8;) {
        const std::uint32_t length = ReadBig32(data + offset);
        if (length > size - offset - 8) return Fail(error, "PNG chunk larger than the rest of the file");
        // Stopping when the checksum does not fit keeps offset from passing size on the next step.
        if (std::memcmp(data + offset + 4, "IEND", 4) == 0 || size - offset - 8 - length < 4) break;
        // A 13-byte first chunk moves offset from 8 to 8 + 12 + 13 = 33.
        offset += kFrameBytes + length;
    }
    return kOk;
}

bool TgaDeclaresNoAlpha(const std::uint8_t* data, std::size_t size)
{
    if (!PlausibleTga(data, size)) return false;
    TgaHeader h = ReadTgaHeader(data);
    bool trueColour = h.imageType == 2 || h.imageType == 10;
    // The low four bits of byte 17 give the number of alpha bits per pixel, so zero means the
    // fourth byte is not alpha.
    return trueColour && h.bits == 32 && (data[17] & 0x0F) == 0;
}

Result CheckBmpComplete(const std::uint8_t* data, std::size_t size, std::string* error)
{
    // 26 bytes cover the 14-byte file header and the shortest, 12-byte, info header.
    if (size < 26) return Fail(error, "truncated BMP header");
    std::size_t dataOffset = Read32(data + 10);
    std::uint32_t headerSize = Read32(data + 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    // The 12-byte header stores 16-bit sizes and has no compression field, so compression stays 0.
    if (headerSize == 12) {
        width = Read16(data + 18);
        height = static_cast<std::int16_t>(Read16(data + 20));
        bits = Read16(data + 24);
    } else {
        if (size < 34) return Fail(error, "truncated BMP header");
        width = static_cast<std::int32_t>(Read32(data + 18));
        height = static_cast<std::int32_t>(Read32(data + 22));
        bits = Read16(data + 28);
        compression = Read32(data + 30);
    }
    // A negative height marks rows stored top first. The 64-bit type lets even the lowest 32-bit
    // value be negated without overflow.
    if (height < 0) height = -height;
    if (width <= 0 || height == 0 || width > 16384 || height > 16384 || bits == 0 || bits > 32)
        return Fail(error, "corrupt BMP header");
    // Only plain rows (with or without bit fields) are decoded; the decoder would read any other
    // value as plain rows of a size the file does not hold.
    if (compression != 0 && compression != 3)
        return Fail(error, "unsupported BMP compression " + std::to_string(compression));
    // Rows are padded to 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12 bytes, not 9.
    std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (dataOffset > size || size - dataOffset < rowBytes * static_cast<std::size_t>(height))
        return Fail(error, "truncated BMP pixel data");
    return kOk;
}

} // namespace platform
