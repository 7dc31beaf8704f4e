/*
 * Recognises TGA files by the plausibility of their header and decodes them to tightly packed
 * pixels, top row first. ReadTgaInfo and DecodeTga both start with CheckTgaHeader, which bounds
 * the declared size by the bytes present, and both take the format from TgaOutputFormat, so they
 * agree on it. Decoding then unpacks the stored values in file order, expands each to blue, green,
 * red and alpha, through the colour map if there is one, and places it according to the declared
 * origin.
 */
#include "platform/TgaDecoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ImageLimits.h"
#include "platform/LittleEndian.h"

namespace platform {
namespace {

constexpr std::size_t kTgaHeaderBytes = 18;
constexpr std::size_t kMostRunPixels = 128;

// Header fields widened to size_t, so that products such as width * height are not computed in 16
// or 32-bit types where size_t is wider. ReadTgaHeader fills them by position, so their order must
// match its list.
struct TgaHeader {
    std::size_t idLength, colourMapType, imageType, mapFirst, mapLength, mapEntryBits, width, height, bits, descriptor;

    // Plain and run-length kinds differ by 8.
    bool Mapped() const { return (imageType & ~std::size_t{8}) == 1; }
    bool TrueColour() const { return (imageType & ~std::size_t{8}) == 2; }
    bool Grey() const { return (imageType & ~std::size_t{8}) == 3; }
    bool RunLength() const { return imageType >= 9; }
    // Rounds up to whole bytes, so 15 bits take 2. For a mapped image this is the size of an
    // index, not of a colour.
    std::size_t PixelBytes() const { return (bits + 7) / 8; }
    // The image id and the colour map lie between header and pixels. A true-colour or grey file
    // may carry a map too, which has to be skipped just the same.
    std::size_t PixelsOffset() const { return kTgaHeaderBytes + idLength + mapLength * ((mapEntryBits + 7) / 8); }
};

// Reads 18 bytes without a check; LooksLikeTga tests the size before calling it, and
// CheckTgaHeader calls LooksLikeTga first.
TgaHeader ReadTgaHeader(const std::uint8_t* d)
{
    return {d[0], d[1], d[2], Read16(d + 3), Read16(d + 5), d[7], Read16(d + 12), Read16(d + 14), d[16], d[17]};
}

PixelFormat TgaOutputFormat(const TgaHeader& h)
{
    // Mapped images are settled first because their `bits` is the index width; the colour depth is
    // that of the map entries.
    if (h.Mapped()) return h.mapEntryBits == 32 ? PixelFormat::A8R8G8B8 : PixelFormat::R8G8B8;
    if (h.Grey()) return h.bits == 16 ? PixelFormat::A8R8G8B8 : PixelFormat::R8G8B8;
    if (h.bits != 32) return PixelFormat::R8G8B8;
    // A 32-bit TGA that declares no alpha bits holds the back buffer's own format.
    return (h.descriptor & 0x0F) == 0 ? PixelFormat::X8R8G8B8 : PixelFormat::A8R8G8B8;
}

// One stored value (a pixel or a map entry) of `bits` bits as blue, green, red, alpha.
void ExpandTgaValue(const std::uint8_t* p, std::size_t bits, bool grey, std::uint8_t* bgra)
{
    if (grey) {
        bgra[0] = bgra[1] = bgra[2] = p[0];
        bgra[3] = bits == 16 ? p[1] : 0xFF;
    } else if (bits <= 16) {
        unsigned v = Read16(p);
        // Scales five bits to the full range, so 31 becomes 255 and 16 becomes 131. The top bit of
        // the word is ignored and the pixel made opaque.
        bgra[0] = static_cast<std::uint8_t>((v & 0x1F) * 255 / 31);
        bgra[1] = static_cast<std::uint8_t>(((v >> 5) & 0x1F) * 255 / 31);
        bgra[2] = static_cast<std::uint8_t>(((v >> 10) & 0x1F) * 255 / 31);
        bgra[3] = 0xFF;
    } else {
        bgra[0] = p[0];
        bgra[1] = p[1];
        bgra[2] = p[2];
        bgra[3] = bits == 32 ? p[3] : 0xFF;
    }
}

// The stored values in file order, each as four bytes; false when the file ends first.
bool ReadTgaValues(const std::uint8_t* data, std::size_t size, const TgaHeader& h, std::vector<std::uint8_t>* values)
{
    const std::size_t count = h.width * h.height, bytes = h.PixelBytes();
    std::size_t offset = h.PixelsOffset();
    values->resize(count * bytes);
    std::uint8_t* out = values->data();
    if (!h.RunLength()) {
        // No length check here: this copy relies on CheckTgaHeader having limited the pixel count
        // to what the file holds.
        std::copy(data + offset, data + offset + count * bytes, out);
        return true;
    }
    for (std::size_t done = 0; done < count;) {
        if (offset >= size) return false;
        const std::uint8_t packet = data[offset++];
        // The low seven bits hold the run less one, so a run is 1 to 128 pixels and the loop
        // always advances. With the high bit set one stored value is repeated: 0x83 repeats one
        // value four times, 0x03 is followed by four values. A run past the last pixel is cut
        // short to stay inside `values`.
        const std::size_t run = std::min<std::size_t>((packet & 0x7F) + 1u, count - done);
        const std::size_t stored = (packet & 0x80) ? bytes : run * bytes;
        if (size - offset < stored) return false;
        for (std::size_t i = 0; i < run; ++i)
            std::copy_n(data + offset + ((packet & 0x80) ? 0 : i * bytes), bytes, out + (done + i) * bytes);
        offset += stored;
        done += run;
    }
    return true;
}

core::Outcome<TgaHeader> CheckTgaHeader(const std::uint8_t* data, std::size_t size)
{
    if (!LooksLikeTga(data, size)) return core::Fail("corrupt TGA header");
    TgaHeader h = ReadTgaHeader(data);
    const std::size_t offset = h.PixelsOffset();
    if (offset > size) return core::Fail("truncated TGA header");
    const std::size_t left = size - offset, bytes = h.PixelBytes();
    // The most pixels the remaining bytes could yield. A packet takes at least one count byte and
    // one pixel and gives at most 128: 400 bytes of 24-bit data allow 400 / 4 * 128 = 12800
    // run-length pixels, but 133 plain ones.
    const std::uint64_t most = h.RunLength() ? left / (1 + bytes) * kMostRunPixels : left / bytes;
    if (core::Status declared = CheckDeclaredSize("TGA", h.width, h.height, most); !declared)
        return core::Fail(declared.Reason());
    return h;
}

} // namespace

bool LooksLikeTga(const std::uint8_t* data, std::size_t size)
{
    if (size < kTgaHeaderBytes) return false;
    TgaHeader h = ReadTgaHeader(data);
    bool mapped = h.Mapped(), grey = h.Grey();
    if (!mapped && !h.TrueColour() && !grey) return false;
    if (h.colourMapType > 1 || (mapped && h.colourMapType != 1)) return false;
    if (h.width == 0 || h.height == 0) return false;
    if (mapped) {
        bool entryOk = h.mapEntryBits == 15 || h.mapEntryBits == 16 || h.mapEntryBits == 24 || h.mapEntryBits == 32;
        return entryOk && (h.bits == 8 || h.bits == 16);
    }
    if (grey) return h.bits == 8 || h.bits == 16;
    return h.bits == 15 || h.bits == 16 || h.bits == 24 || h.bits == 32;
}

// Does not read the pixel data, so a run-length file that passes here can still fail in DecodeTga
// as truncated.
core::Outcome<ImageInfo> ReadTgaInfo(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<TgaHeader> header = CheckTgaHeader(data, size);
    if (!header) return core::Fail(header.Reason());
    const TgaHeader& h = header.Value();
    return ImageInfo{static_cast<std::uint32_t>(h.width), static_cast<std::uint32_t>(h.height), TgaOutputFormat(h),
                     ImageFileFormat::Tga};
}

core::Outcome<DecodedImage> DecodeTga(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<TgaHeader> header = CheckTgaHeader(data, size);
    if (!header) return core::Fail(header.Reason());
    const TgaHeader& h = header.Value();
    std::vector<std::uint8_t> values;
    if (!ReadTgaValues(data, size, h, &values)) return core::Fail("truncated TGA pixel data");

    DecodedImage image;
    image.info = {static_cast<std::uint32_t>(h.width), static_cast<std::uint32_t>(h.height), TgaOutputFormat(h),
                  ImageFileFormat::Tga};
    image.pixelFormat = image.info.format;
    const std::size_t out = BytesPerPixel(image.pixelFormat), bytes = h.PixelBytes();
    const std::size_t entryBytes = (h.mapEntryBits + 7) / 8;
    const std::uint8_t* map = data + kTgaHeaderBytes + h.idLength;
    image.pixels.resize(h.width * h.height * out);
    // Rows are stored bottom up unless the descriptor says top down, columns left to right
    // unless it says right to left.
    const bool topDown = h.descriptor & 0x20, rightToLeft = h.descriptor & 0x10;
    for (std::size_t i = 0; i < h.width * h.height; ++i) {
        const std::uint8_t* value = values.data() + i * bytes;
        std::uint8_t bgra[4];
        if (h.Mapped()) {
            std::size_t index = bytes == 1 ? value[0] : Read16(value);
            // The map holds colours from `mapFirst` on. With mapFirst 16 and mapLength 4, index 18
            // reads entry 2 and index 20 fails. Testing the lower bound first keeps the
            // subtraction from wrapping.
            if (index < h.mapFirst || index - h.mapFirst >= h.mapLength)
                return core::Fail("TGA pixel names colour " + std::to_string(index) + " outside its map");
            ExpandTgaValue(map + (index - h.mapFirst) * entryBytes, h.mapEntryBits, false, bgra);
        } else {
            ExpandTgaValue(value, h.bits, h.Grey(), bgra);
        }
        std::size_t x = i % h.width, y = i / h.width;
        if (!topDown) y = h.height - 1 - y;
        if (rightToLeft) x = h.width - 1 - x;
        // Three-byte formats take blue, green and red and leave the alpha behind. In a bottom-up
        // image 4 wide and 3 high, value 0 lands at x 0, y 2.
        std::copy_n(bgra, out, image.pixels.data() + (y * h.width + x) * out);
    }
    return image;
}

} // namespace platform
