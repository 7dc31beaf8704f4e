/*
 * Turns the bytes of a BMP file into pixels, or only into its size and format. Both entry points
 * first parse the headers into one BmpLayout, and the checks on depth, palette, offsets and
 * declared size are made there, so the pixel steps rely on a finished layout. Whether alpha counts
 * is settled once per image; that answer picks the output format and the fourth byte of each
 * pixel. A refusal travels up as a failed outcome with its reason.
 */
#include "platform/BmpDecoder.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/ImageLimits.h"
#include "platform/LittleEndian.h"

namespace platform {
namespace {

constexpr std::size_t kBmpFileHeaderBytes = 14;
constexpr std::uint32_t kBmpPlain = 0, kBmpBitFields = 3, kBmpAlphaBitFields = 6;

// The palette points into the caller's file bytes, so a layout must not outlive them. alphaMask is
// set only by a non-zero alpha bit field, not by the fourth byte assumed for plain 32-bit rows.
struct BmpLayout {
    std::size_t width = 0, height = 0, bits = 0, rowBytes = 0, pixelsOffset = 0;
    bool topDown = false;
    std::uint32_t masks[4] = {}; // red, green, blue, alpha
    const std::uint8_t* palette = nullptr;
    std::size_t paletteEntries = 0, paletteEntryBytes = 4;
    bool alphaMask = false;
};

// The bit fields a file may leave out, as Windows reads it.
void DefaultBmpMasks(BmpLayout* l)
{
    if (l->bits == 16)
        l->masks[0] = 0x7C00, l->masks[1] = 0x03E0, l->masks[2] = 0x001F;
    else if (l->bits == 32)
        l->masks[0] = 0x00FF0000, l->masks[1] = 0x0000FF00, l->masks[2] = 0x000000FF;
}

core::Status ReadBmpMasks(const std::uint8_t* data, std::size_t size, std::size_t headerSize, std::uint32_t compression,
                          BmpLayout* l)
{
    DefaultBmpMasks(l);
    if (compression == kBmpPlain) {
        // Plain 32-bit rows keep a fourth byte that some writers fill with alpha.
        if (l->bits == 32) l->masks[3] = 0xFF000000;
        return {};
    }
    if (l->bits != 16 && l->bits != 32) return core::Fail("BMP bit fields on " + std::to_string(l->bits) + "-bit rows");
    // The masks start at byte 54, whether they follow a 40-byte header or lie inside a longer one.
    // Three masks need 66 bytes of file and four need 70; when only three are read, masks[3] stays
    // 0.
    const std::size_t at = kBmpFileHeaderBytes + 40,
                      count = compression == kBmpAlphaBitFields || headerSize >= 56 ? 4 : 3;
    if (size < at + count * 4) return core::Fail("truncated BMP bit fields");
    for (std::size_t i = 0; i < count; ++i)
        l->masks[i] = Read32(data + at + i * 4);
    l->alphaMask = l->masks[3] != 0;
    return {};
}

core::Outcome<BmpLayout> ReadBmpLayout(const std::uint8_t* data, std::size_t size)
{
    if (size < kBmpFileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') return core::Fail("truncated BMP header");
    BmpLayout l;
    const std::size_t headerSize = Read32(data + 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t compression = kBmpPlain, colours = 0;
    if (headerSize == 12) {
        width = Read16(data + 18);
        height = Read16(data + 20);
        l.bits = Read16(data + 24);
        l.paletteEntryBytes = 3;
    } else {
        if (headerSize < 40 || size < kBmpFileHeaderBytes + 40) return core::Fail("truncated BMP header");
        width = static_cast<std::int32_t>(Read32(data + 18));
        height = static_cast<std::int32_t>(Read32(data + 22));
        l.bits = Read16(data + 28);
        compression = Read32(data + 30);
        colours = Read32(data + 46);
    }
    // A negative height marks rows stored top down; the 64-bit type lets even the lowest 32-bit
    // value be negated.
    if (height < 0) l.topDown = true, height = -height;
    if (width < 0) return core::Fail("BMP of negative width");
    if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 16 && l.bits != 24 && l.bits != 32)
        return core::Fail("BMP of " + std::to_string(l.bits) + " bits a pixel");
    if (compression != kBmpPlain && compression != kBmpBitFields && compression != kBmpAlphaBitFields)
        return core::Fail("unsupported BMP compression " + std::to_string(compression));
    if (core::Status masks = ReadBmpMasks(data, size, headerSize, compression, &l); !masks)
        return core::Fail(masks.Reason());
    if (l.bits <= 8) {
        const std::size_t most = std::size_t{1} << l.bits;
        // A count of 0, or one above what the depth can index, means the full table: at 4 bits, 0
        // and 300 both give 16 entries, while 10 stays 10.
        l.paletteEntries = colours == 0 || colours > most ? most : colours;
        const std::size_t at =
            kBmpFileHeaderBytes + headerSize + (compression == kBmpBitFields && headerSize == 40 ? 12 : 0);
        if (at > size || (size - at) / l.paletteEntryBytes < l.paletteEntries)
            return core::Fail("truncated BMP palette");
        l.palette = data + at;
    }
    l.width = static_cast<std::size_t>(width);
    l.height = static_cast<std::size_t>(height);
    l.pixelsOffset = Read32(data + 10);
    if (l.pixelsOffset > size) return core::Fail("BMP pixels start past the end of the file");
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 *
    // 4 gives 12 bytes.
    l.rowBytes = (l.width * l.bits + 31) / 32 * 4;
    // Counts the whole stored rows that fit after the offset, so rows * width is the number of
    // pixels the file's bytes can supply. The offset check above keeps the subtraction from
    // wrapping, and a zero width would otherwise divide by zero.
    const std::uint64_t rows = l.rowBytes ? (size - l.pixelsOffset) / l.rowBytes : 0;
    if (core::Status declared = CheckDeclaredSize("BMP", l.width, l.height, rows * l.width); !declared)
        return core::Fail(declared.Reason());
    return l;
}

// A field's value scaled to eight bits; a field of no bits reads as full.
std::uint8_t BmpField(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0) return 0xFF;
    const int shift = std::countr_zero(mask);
    // For the mask 0x7C00 the shift is 10 and most is 31, so a field of 16 becomes 16 * 255 / 31 =
    // 131 and 31 becomes 255. Wide masks need the 64-bit product.
    const std::uint64_t most = mask >> shift, value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(value * 255 / most);
}

bool BmpCarriesAlpha(const BmpLayout& l, const std::uint8_t* data)
{
    if (l.alphaMask) return true;
    if (l.bits != 32 || l.masks[3] == 0) return false;
    // Plain 32-bit rows: the fourth byte is alpha only if a writer put anything there.
    for (std::size_t y = 0; y < l.height; ++y)
        for (std::size_t x = 0; x < l.width; ++x)
            if (data[l.pixelsOffset + y * l.rowBytes + x * 4 + 3] != 0) return true;
    return false;
}

PixelFormat BmpOutputFormat(const BmpLayout& l, bool alpha)
{
    if (alpha) return PixelFormat::A8R8G8B8;
    return l.bits == 32 ? PixelFormat::X8R8G8B8 : PixelFormat::R8G8B8;
}

void ReadBmpPixel(const BmpLayout& l, const std::uint8_t* row, std::size_t x, bool alpha, std::uint8_t* bgra)
{
    if (l.bits <= 8) {
        // Pixels are packed from the high bits down: at 4 bits, x = 4 takes byte 2 shifted by 4,
        // and x = 5 the same byte shifted by 0.
        const std::size_t perByte = 8 / l.bits, shift = 8 - l.bits * (x % perByte + 1);
        std::size_t index = (row[x / perByte] >> shift) & ((1u << l.bits) - 1);
        // A short palette can be overrun, as by index 12 with 10 entries; entry 0 stands in so
        // that the copy stays inside the table.
        if (index >= l.paletteEntries) index = 0;
        std::copy_n(l.palette + index * l.paletteEntryBytes, 3, bgra);
        bgra[3] = 0xFF;
        return;
    }
    if (l.bits == 24) {
        std::copy_n(row + x * 3, 3, bgra);
        bgra[3] = 0xFF;
        return;
    }
    const std::uint32_t pixel = l.bits == 16 ? Read16(row + x * 2) : Read32(row + x * 4);
    bgra[0] = BmpField(pixel, l.masks[2]);
    bgra[1] = BmpField(pixel, l.masks[1]);
    bgra[2] = BmpField(pixel, l.masks[0]);
    bgra[3] = alpha ? BmpField(pixel, l.masks[3]) : 0xFF;
}

} // namespace

core::Outcome<ImageInfo> ReadBmpInfo(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<BmpLayout> layout = ReadBmpLayout(data, size);
    if (!layout) return core::Fail(layout.Reason());
    const BmpLayout& l = layout.Value();
    return ImageInfo{static_cast<std::uint32_t>(l.width), static_cast<std::uint32_t>(l.height),
                     BmpOutputFormat(l, BmpCarriesAlpha(l, data)), ImageFileFormat::Bmp};
}

core::Outcome<DecodedImage> DecodeBmp(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<BmpLayout> layout = ReadBmpLayout(data, size);
    if (!layout) return core::Fail(layout.Reason());
    const BmpLayout& l = layout.Value();
    const bool alpha = BmpCarriesAlpha(l, data);
    DecodedImage image;
    image.info = {static_cast<std::uint32_t>(l.width), static_cast<std::uint32_t>(l.height), BmpOutputFormat(l, alpha),
                  ImageFileFormat::Bmp};
    image.pixelFormat = image.info.format;
    const std::size_t out = BytesPerPixel(image.pixelFormat);
    image.pixels.resize(l.width * l.height * out);
    for (std::size_t y = 0; y < l.height; ++y) {
        // Output rows run top down, so a bottom-up file is read from its last stored row: with
        // height 10, y = 0 reads row 9.
        const std::uint8_t* row = data + l.pixelsOffset + (l.topDown ? y : l.height - 1 - y) * l.rowBytes;
        for (std::size_t x = 0; x < l.width; ++x) {
            std::uint8_t bgra[4];
            ReadBmpPixel(l, row, x, alpha, bgra);
            std::copy_n(bgra, out, image.pixels.data() + (y * l.width + x) * out);
        }
    }
    return image;
}

} // namespace platform
