/*
 * Reads the top level of a DDS file, either just its size and format or its pixels. Info and
 * decoding calls alike go through ParseLayout, which checks the header and that the data is long
 * enough, so the copying code can index rows directly. DXT blocks are expanded into a new buffer.
 * Uncompressed rows come out without padding, and the overload that takes the whole file compacts
 * them in place.
 */
#include "platform/DdsImage.h"

#include <cstring>
#include <utility>

#include "platform/BlockDecoder.h"
#include "platform/ImageLimits.h"
#include "platform/LittleEndian.h"

namespace platform {
namespace {

constexpr std::size_t kHeaderBytes = 128; // magic and the fixed header
constexpr std::uint32_t kFlagPitch = 0x8;
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelFourCc = 0x4;
constexpr std::uint32_t kPixelRgb = 0x40;

// rowBytes stays 0 for DXT data, which is stored in blocks and not in pixel rows; dataBytes covers
// the top level alone.
struct Layout {
    ImageInfo info;
    std::size_t rowBytes = 0; // bytes per stored row of uncompressed data
    std::size_t dataBytes = 0;
};

PixelFormat RgbFormat(std::uint32_t flags, std::uint32_t bits, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                      std::uint32_t a)
{
    // Alpha needs both the flag and a mask of exactly the top byte; if either is absent, a 32-bit
    // file is read as an X format.
    bool alpha = (flags & kPixelAlpha) && a == 0xFF000000u;
    if (bits == 32 && r == 0x00FF0000u && g == 0x0000FF00u && b == 0x000000FFu)
        return alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    if (bits == 32 && r == 0x000000FFu && g == 0x0000FF00u && b == 0x00FF0000u)
        return alpha ? PixelFormat::A8B8G8R8 : PixelFormat::X8B8G8R8;
    if (bits == 24 && r == 0x00FF0000u && g == 0x0000FF00u && b == 0x000000FFu) return PixelFormat::R8G8B8;
    return PixelFormat::Unknown;
}

core::Outcome<Layout> ParseLayout(const std::uint8_t* data, std::size_t size)
{
    Layout layout;
    if (!LooksLikeDds(data, size)) return core::Fail("not a DDS file");
    if (size < kHeaderBytes) return core::Fail("truncated DDS header");
    if (Read32(data + 4) != 124 || Read32(data + 76) != 32) return core::Fail("corrupt DDS header");
    std::uint32_t flags = Read32(data + 8);
    std::uint32_t height = Read32(data + 12), width = Read32(data + 16);
    std::uint32_t pitch = Read32(data + 20);
    std::uint32_t pixelFlags = Read32(data + 80), fourCc = Read32(data + 84);
    // The densest of the formats read, DXT1, packs two pixels a byte.
    if (core::Status declared = CheckDeclaredSize("DDS", width, height, std::uint64_t{size - kHeaderBytes} * 2);
        !declared)
        return core::Fail(declared.Reason());

    ImageInfo info{width, height, PixelFormat::Unknown, ImageFileFormat::Dds};
    if (pixelFlags & kPixelFourCc) {
        auto format = static_cast<PixelFormat>(fourCc);
        if (format != PixelFormat::Dxt1 && format != PixelFormat::Dxt3 && format != PixelFormat::Dxt5) {
            char code[5] = {};
            std::memcpy(code, data + 84, 4);
            // The code goes into an error message, so unprintable bytes become '?'; a zero byte is
            // left alone and ends the text early.
            for (char& c : code)
                if (c && (c < 32 || c > 126)) c = '?';
            return core::Fail(std::string("unsupported DDS pixel format '") + code + "'");
        }
        info.format = format;
        layout.dataBytes = BlockCompressedSize(format, width, height);
    } else if (pixelFlags & kPixelRgb) {
        std::uint32_t bits = Read32(data + 88);
        info.format =
            RgbFormat(pixelFlags, bits, Read32(data + 92), Read32(data + 96), Read32(data + 100), Read32(data + 104));
        if (info.format == PixelFormat::Unknown)
            return core::Fail("unsupported DDS pixel format (" + std::to_string(bits) + "-bit RGB masks)");
        std::size_t tight = static_cast<std::size_t>(width) * BytesPerPixel(info.format);
        // The header's pitch is used only when flagged and at most 3 bytes over the tight row, the
        // reach of 4-byte alignment. Two 24-bit pixels take 6 bytes: a pitch of 8 is used, while
        // one of 12 falls back to 6.
        layout.rowBytes = (flags & kFlagPitch) && pitch >= tight && pitch <= tight + 3 ? pitch : tight;
        layout.dataBytes = layout.rowBytes * height;
    } else {
        return core::Fail("unsupported DDS pixel format");
    }
    // The header length check above keeps this subtraction from wrapping. Bytes beyond the top
    // level, such as smaller mip levels, are allowed and ignored.
    if (size - kHeaderBytes < layout.dataBytes) return core::Fail("truncated DDS data");
    layout.info = info;
    return layout;
}

// The top level's pixels in a buffer of their own; block-compressed ones expanded to A8R8G8B8.
DecodedImage Decoded(const Layout& layout, const std::uint8_t* file)
{
    const ImageInfo& info = layout.info;
    const std::uint8_t* source = file + kHeaderBytes;
    DecodedImage out;
    out.info = info;
    std::size_t pixelCount = static_cast<std::size_t>(info.width) * info.height;
    if (BytesPerPixel(info.format) == 0) {
        out.pixelFormat = PixelFormat::A8R8G8B8;
        out.pixels.resize(pixelCount * 4);
        DecodeBlockCompressed(info.format, source, info.width, info.height, out.pixels.data());
    } else {
        out.pixelFormat = info.format;
        std::size_t tight = static_cast<std::size_t>(info.width) * BytesPerPixel(info.format);
        out.pixels.resize(tight * info.height);
        for (std::uint32_t y = 0; y < info.height; ++y)
            std::memcpy(out.pixels.data() + y * tight, source + y * layout.rowBytes, tight);
    }
    return out;
}

} // namespace

bool LooksLikeDds(const std::uint8_t* data, std::size_t size)
{
    return size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

core::Outcome<ImageInfo> ReadDdsInfo(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<Layout> layout = ParseLayout(data, size);
    if (!layout) return core::Fail(layout.Reason());
    return layout.Value().info;
}

core::Outcome<DecodedImage> DecodeDds(std::vector<std::uint8_t>&& file)
{
    core::Outcome<Layout> parsed = ParseLayout(file.data(), file.size());
    if (!parsed) return core::Fail(parsed.Reason());
    const Layout& layout = parsed.Value();
    // DXT pixels grow when expanded, for DXT1 from half a byte to four, so they cannot stay in the
    // file's buffer.
    if (BytesPerPixel(layout.info.format) == 0) return Decoded(layout, file.data());
    // A background is 3 MB: its rows move up over the header in the file's own buffer instead of
    // being copied into a new one.
    const ImageInfo& info = layout.info;
    const std::size_t tight = static_cast<std::size_t>(info.width) * BytesPerPixel(info.format);
    // Rows must go in ascending order: rowBytes is at least tight, so a moved row never reaches
    // one still to be read. With tight 6 and rowBytes 8, row 1 moves from byte 136 to byte 6. A
    // long row can overlap its own destination, hence memmove.
    for (std::uint32_t y = 0; y < info.height; ++y)
        std::memmove(file.data() + y * tight, file.data() + kHeaderBytes + y * layout.rowBytes, tight);
    // Cuts off what the moves left behind the last row; shrinking does not reallocate.
    file.resize(tight * info.height);
    DecodedImage image;
    image.info = info;
    image.pixelFormat = info.format;
    image.pixels = std::move(file);
    return image;
}

// The bytes are only borrowed here, so the pixels get a new buffer in either case.
core::Outcome<DecodedImage> DecodeDds(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<Layout> layout = ParseLayout(data, size);
    if (!layout) return core::Fail(layout.Reason());
    return Decoded(layout.Value(), data);
}

} // namespace platform
