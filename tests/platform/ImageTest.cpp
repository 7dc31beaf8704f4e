/*
 * Tests the image decoder and the PNG writer on files built in memory, with no outside tool.
 * FormatCases encodes one small picture in many formats, and each must come back with the right
 * size, format and pixels, from DecodeImageFile and, for the header facts, from ReadImageInfo.
 * Other tests expand compressed DDS blocks worked out by hand, allow small errors in a flat JPEG,
 * and write a PNG and read it back. The largest table damages good files byte by byte, and each
 * must be refused, in some cases for a stated reason. ToArgb brings the different pixel layouts to
 * one form for comparison.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <zlib.h>

#include "Fixtures.h"
#include "platform/Image.h"
#include "platform/PngFile.h"

using namespace platform;
using fixtures::Bytes;

namespace {

// Four pixels with distinct channels, some partly transparent.
const std::vector<std::uint32_t> kPixels = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x7F010203, 0xFFFFFFFF};
// Must multiply to the number of values in kPixels. The odd width matters as well: a 24-bit row
// takes 9 bytes, so formats that pad rows to four bytes need 3 more, and a decoder that forgets
// them goes wrong in the second row.
constexpr std::uint32_t kWidth = 3, kHeight = 2;

// What a format without alpha should give back: the same colours with alpha 0xFF. The argument is
// taken by value, so kPixels itself is not changed.
std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> pixels)
{
    for (auto& p : pixels)
        p |= 0xFF000000u;
    return pixels;
}

struct FormatCase {
    const char* name;
    Bytes file;
    ImageFileFormat fileFormat;
    PixelFormat format;
    // The expected pixels after ToArgb, top row first, whatever row order or channel order the
    // file uses.
    std::vector<std::uint32_t> argb;
};

// Output callback for stb_image_write, which may hand over the file in several pieces, so each is
// added at the end. The context must point to the Bytes that collects them.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A JPEG of one flat colour, which survives the lossy coding almost exactly.
Bytes FlatJpeg(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {r, g, b});
    Bytes out;
    // Three channels with no alpha, at quality 95. The output vector is passed as the context that
    // AppendBytes casts back.
    stbi_write_jpg_to_func(&AppendBytes, &out, static_cast<int>(width), static_cast<int>(height), 3, rgb.data(), 95);
    return out;
}

// The PNG with another size in its header, and the header's checksum to match.
Bytes PngOfSize(Bytes png, std::uint32_t width, std::uint32_t height)
{
    // PNG stores both sizes as four bytes with the highest first, width at 16 and height at 20.
    // For 16384, which is 0x4000, the loop writes 00 00 40 00.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk's four type bytes and its 13 data bytes, 17 in all from byte
    // 12, and is stored at 29. With the old checksum the file could be refused for that and never
    // reach the size checks.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

// The JPEG with another size in its frame header.
Bytes JpegOfSize(Bytes jpeg, std::uint16_t width, std::uint16_t height)
{
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. The bound keeps the last byte written, at + 8, inside the file.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            // After the marker come two length bytes and one for precision, then the height before
            // the width, each with its high byte first.
            jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[at + 6] = static_cast<std::uint8_t>(height);
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[at + 8] = static_cast<std::uint8_t>(width);
            // Only the first frame header is changed; going on could alter coded data that happens
            // to hold the same bytes.
            break;
        }
    return jpeg;
}

// A 32-bit TGA whose descriptor gives alpha no bits, as tools write opaque screen images.
Bytes TgaWithoutAlphaBits(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
{
    Bytes file = fixtures::Tga(width, height, 32, false, argb);
    // The low four bits of this descriptor byte give the number of alpha bits. Clearing the whole
    // byte also clears the origin bits, which then mean bottom left.
    file[17] = 0;
    return file;
}

// A 24-bit DDS whose rows are padded to four bytes, with the pitch that says so.
Bytes DdsWithPaddedRows(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
{
    // The four-byte DDS signature and the 124-byte header; pixel data starts right after.
    constexpr std::size_t kHeader = 128;
    const Bytes tight = fixtures::Dds(width, height, 24, false, true, argb);
    // Rounds the row up to a multiple of four: width 3 has 9 bytes of pixels and a pitch of 12.
    const std::size_t rowBytes = width * 3, pitch = (rowBytes + 3) / 4 * 4;
    Bytes file(tight.begin(), tight.begin() + kHeader);
    // Sets the header flag that marks the pitch field as valid.
    file[8] |= 0x8;
    // Writes only the low byte of the pitch, so the helper suits narrow images whose pitch stays
    // below 256.
    file[20] = static_cast<std::uint8_t>(pitch);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto row = tight.begin() + static_cast<std::ptrdiff_t>(kHeader + y * rowBytes);
        file.insert(file.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
        // Filler that is not zero shows up as wrong colours if the decoder ignores the pitch and
        // reads the rows as if they touched.
        file.insert(file.end(), pitch - rowBytes, 0xEE);
    }
    return file;
}

// Every case holds the same kPixels picture. Formats that carry alpha expect it unchanged, and the
// others, X8R8G8B8 included, expect it opaque even where the stored fourth byte is not 0xFF.
std::vector<FormatCase> FormatCases()
{
    return {
        {"PNG with alpha", EncodePng(kWidth, kHeight, kPixels, true), ImageFileFormat::Png, PixelFormat::A8R8G8B8,
         kPixels},
        {"PNG without alpha", EncodePng(kWidth, kHeight, kPixels, false), ImageFileFormat::Png, PixelFormat::R8G8B8,
         Opaque(kPixels)},
        {"TGA 32-bit", fixtures::Tga(kWidth, kHeight, 32, false, kPixels), ImageFileFormat::Tga, PixelFormat::A8R8G8B8,
         kPixels},
        {"TGA 32-bit without alpha bits", TgaWithoutAlphaBits(kWidth, kHeight, kPixels), ImageFileFormat::Tga,
         PixelFormat::X8R8G8B8, Opaque(kPixels)},
        {"TGA 24-bit", fixtures::Tga(kWidth, kHeight, 24, false, kPixels), ImageFileFormat::Tga, PixelFormat::R8G8B8,
         Opaque(kPixels)},
        {"TGA 32-bit run-length", fixtures::Tga(kWidth, kHeight, 32, true, kPixels), ImageFileFormat::Tga,
         PixelFormat::A8R8G8B8, kPixels},
        {"BMP 24-bit", fixtures::Bmp24(kWidth, kHeight, kPixels), ImageFileFormat::Bmp, PixelFormat::R8G8B8,
         Opaque(kPixels)},
        {"DDS A8R8G8B8", fixtures::Dds(kWidth, kHeight, 32, true, true, kPixels), ImageFileFormat::Dds,
         PixelFormat::A8R8G8B8, kPixels},
        {"DDS X8R8G8B8", fixtures::Dds(kWidth, kHeight, 32, false, true, kPixels), ImageFileFormat::Dds,
         PixelFormat::X8R8G8B8, Opaque(kPixels)},
        {"DDS A8B8G8R8", fixtures::Dds(kWidth, kHeight, 32, true, false, kPixels), ImageFileFormat::Dds,
         PixelFormat::A8B8G8R8, kPixels},
        {"DDS R8G8B8", fixtures::Dds(kWidth, kHeight, 24, false, true, kPixels), ImageFileFormat::Dds,
         PixelFormat::R8G8B8, Opaque(kPixels)},
        {"DDS R8G8B8 with padded rows", DdsWithPaddedRows(kWidth, kHeight, kPixels), ImageFileFormat::Dds,
         PixelFormat::R8G8B8, Opaque(kPixels)},
    };
}

} // namespace

TEST(Image, DecodesEachFormatByContentWithItsRealPixelFormat)
{
    fixtures::TempDir dir;
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        // A misleading extension: the content decides.
        std::string path = dir.Write(std::string(c.name) + ".LOC", c.file);
        core::Outcome<DecodedImage> decoded = DecodeImageFile(path);
        ASSERT_TRUE(decoded) << decoded.Reason();
        const DecodedImage& image = decoded.Value();
        EXPECT_EQ(image.info.width, kWidth);
        EXPECT_EQ(image.info.height, kHeight);
        EXPECT_EQ(image.info.fileFormat, c.fileFormat);
        EXPECT_EQ(image.info.format, c.format);
        // For uncompressed files the decoded bytes keep the file's own layout, so both format
        // fields agree; compressed DDS files are where they part.
        EXPECT_EQ(image.pixelFormat, c.format);
        // Decoded rows carry no padding: 3 * 2 pixels take 18 bytes at 24 bits and 24 bytes at 32
        // bits.
        EXPECT_EQ(image.pixels.size(), kWidth * kHeight * BytesPerPixel(c.format));
        EXPECT_EQ(ToArgb(image), c.argb);

        // The lighter query must agree with the full decode, so that a caller can rely on it
        // before loading the pixels.
        core::Outcome<ImageInfo> read = ReadImageInfo(path);
        ASSERT_TRUE(read) << read.Reason();
        const ImageInfo& info = read.Value();
        EXPECT_EQ(info.width, kWidth);
        EXPECT_EQ(info.height, kHeight);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.fileFormat, c.fileFormat);
    }
}

TEST(Image, ExpandsBlockCompressedDds)
{
    // 5x5 needs 2x2 blocks; every block is the same.
    struct Case {
        const char* name;
        const char* code;
        PixelFormat format;
        // One 4x4 block: 8 bytes for DXT1, or 8 bytes of alpha followed by 8 of colour for DXT3
        // and DXT5.
        Bytes block;
        std::uint32_t texel0, texel1, texel2, texel3;
    };
    // Colour endpoints red (0xF800) and blue (0x001F); indices 0, 1, 2, 3 for texels 0-3.
    const Bytes red_blue = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    // With the smaller endpoint first, DXT1 switches to three colours: index 2 is the halfway
    // colour, 255 / 2 = 0x7F for red and blue, and index 3 is transparent black. The index byte
    // 0xE4 is 11 10 01 00 in binary and is read from the low end, so texels 0 to 3 take indices 0
    // to 3.
    const Bytes blue_red = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    // DXT3 gives each texel four bits of alpha, low half of the byte first. 0x08 and 0xF0
    // therefore read as 8, 0, 0, F, which widen to 0x88, 0x00, 0x00 and 0xFF.
    Bytes dxt3 = {0x08, 0xF0, 0, 0, 0, 0, 0, 0};
    dxt3.insert(dxt3.end(), red_blue.begin(), red_blue.end());
    // Alpha endpoints 255 and 0 (eight-value mode); indices 0, 1, 2, 7 for texels 0-3, giving
    // 255, 0, 6 * 255 / 7 and 255 / 7.
    Bytes dxt5 = {0xFF, 0x00, 0x88, 0x0E, 0x00, 0x00, 0x00, 0x00};
    dxt5.insert(dxt5.end(), red_blue.begin(), red_blue.end());
    // With red first, indices 2 and 3 lie a third and two thirds of the way to blue: 2 * 255 / 3 =
    // 0xAA and 255 / 3 = 0x55. The DXT5 alphas 6 * 255 / 7 and 255 / 7 are cut down to 218 and 36,
    // 0xDA and 0x24.
    const Case cases[] = {
        {"DXT1 four colours", "DXT1", PixelFormat::Dxt1, red_blue, 0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA},
        {"DXT1 three colours and transparent", "DXT1", PixelFormat::Dxt1, blue_red, 0xFF0000FF, 0xFFFF0000, 0xFF7F007F,
         0x00000000},
        {"DXT3 explicit alpha", "DXT3", PixelFormat::Dxt3, dxt3, 0x88FF0000, 0x000000FF, 0x00AA0055, 0xFF5500AA},
        {"DXT5 interpolated alpha", "DXT5", PixelFormat::Dxt5, dxt5, 0xFFFF0000, 0x000000FF, 0xDAAA0055, 0x245500AA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes blocks;
        for (int i = 0; i < 4; ++i)
            blocks.insert(blocks.end(), c.block.begin(), c.block.end());
        // The size is deliberately not a multiple of four: the four blocks cover 8x8 texels, and
        // the decoder has to drop those beyond the fifth column and row.
        Bytes file = fixtures::DdsFourCc(c.code, 5, 5, blocks);
        core::Outcome<DecodedImage> decoded = DecodeImageMemory(file.data(), file.size());
        ASSERT_TRUE(decoded) << decoded.Reason();
        const DecodedImage& image = decoded.Value();
        EXPECT_EQ(image.info.format, c.format);
        // The info keeps the file's compressed format, while pixelFormat describes the expanded
        // bytes. Code that reads the pixels must go by pixelFormat.
        EXPECT_EQ(image.pixelFormat, PixelFormat::A8R8G8B8);
        ASSERT_EQ(image.pixels.size(), 5u * 5u * 4u);
        std::vector<std::uint32_t> argb = ToArgb(image);
        EXPECT_EQ(argb[0], c.texel0);
        EXPECT_EQ(argb[1], c.texel1);
        EXPECT_EQ(argb[2], c.texel2);
        EXPECT_EQ(argb[3], c.texel3);
        EXPECT_EQ(argb[4], c.texel0); // first texel of the next block across
        // Pixel (4, 4), the last of the image and the first texel of the fourth block, so this
        // checks the step to the next row of blocks.
        EXPECT_EQ(argb[4 * 5 + 4], c.texel0);
    }
}

// Models name JPEG textures as often as any other kind.
TEST(Image, DecodesJpegAsOpaqueTwentyFourBit)
{
    fixtures::TempDir dir;
    const std::string path = dir.Write("wall.jpg", FlatJpeg(16, 8, 0x20, 0x80, 0xC0));
    core::Outcome<DecodedImage> decoded = DecodeImageFile(path);
    ASSERT_TRUE(decoded) << decoded.Reason();
    const DecodedImage& image = decoded.Value();
    EXPECT_EQ(image.info.fileFormat, ImageFileFormat::Jpeg);
    EXPECT_EQ(image.pixelFormat, PixelFormat::R8G8B8);
    ASSERT_EQ(image.info.width, 16u);
    ASSERT_EQ(image.info.height, 8u);
    // JPEG has no alpha, so that channel must be exactly 0xFF, while the colours may each be off
    // by 3 from the coding.
    for (std::uint32_t argb : ToArgb(image)) {
        EXPECT_EQ(argb >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>((argb >> 16) & 0xFF), 0x20, 3);
        EXPECT_NEAR(static_cast<int>((argb >> 8) & 0xFF), 0x80, 3);
        EXPECT_NEAR(static_cast<int>(argb & 0xFF), 0xC0, 3);
    }
    core::Outcome<ImageInfo> info = ReadImageInfo(path);
    ASSERT_TRUE(info) << info.Reason();
    EXPECT_EQ(info.Value().format, PixelFormat::R8G8B8);
}

TEST(Image, RefusesBadFilesWithAReason)
{
    Bytes png = EncodePng(kWidth, kHeight, kPixels, true);
    Bytes dds = fixtures::Dds(kWidth, kHeight, 32, true, true, kPixels);
    Bytes tga = fixtures::Tga(kWidth, kHeight, 32, false, kPixels);
    Bytes tgaRle = fixtures::Tga(kWidth, kHeight, 32, true, kPixels);
    Bytes bmp = fixtures::Bmp24(kWidth, kHeight, kPixels);
    Bytes dds16 = dds;
    // Byte 88 of a DDS file is the low byte of the bits per pixel, here turned from 32 into 16
    // with the rest of the header left alone.
    dds16[88] = 16;
    Bytes jpeg = FlatJpeg(16, 16, 1, 2, 3);
    // Sizes the header declares: height at byte 12 and width at 16 of a DDS, width and height at
    // 16 and 20 of a PNG (big-endian), at 12 and 14 of a TGA.
    const auto patched = [](Bytes file, std::size_t at, Bytes with) {
        // Overwrites bytes in the copy without making it longer, so the patch has to end inside
        // the file.
        std::copy(with.begin(), with.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
        const char* reason = ""; // a part of the reason given, where one matters
    };
    // Cuts are chosen to stop in a given part: 60 lies inside the 128-byte DDS header, and DXT1 at
    // 8x8 needs four blocks of 8 bytes, one more than the 31 given. Two limits on size are told
    // apart: 16384x16384 is over the largest size accepted, whereas 8192x8192 is refused because
    // so small a file cannot hold it. Cases naming one of these use PngOfSize for PNG, since a
    // plain patch leaves the header checksum wrong.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"PNG cut after its signature", fixtures::Truncated(png, 12)},
        {"PNG cut in its data", fixtures::Truncated(png, png.size() - 20)},
        {"DDS cut in its header", fixtures::Truncated(dds, 60)},
        {"DDS cut in its pixels", fixtures::Truncated(dds, dds.size() - 1)},
        {"DDS of another four-character code", fixtures::DdsFourCc("DX10", 4, 4, Bytes(64, 0))},
        {"DDS DXT1 cut in its blocks", fixtures::DdsFourCc("DXT1", 8, 8, Bytes(31, 0))},
        {"DDS 16-bit", dds16},
        {"TGA cut in its pixels", fixtures::Truncated(tga, tga.size() - 4)},
        {"TGA run-length cut in its packets", fixtures::Truncated(tgaRle, tgaRle.size() - 3)},
        {"BMP cut in its pixels", fixtures::Truncated(bmp, bmp.size() - 6)},
        {"BMP cut in its header", fixtures::Truncated(bmp, 20)},
        {"JPEG cut after its header", fixtures::Truncated(jpeg, 200)},
        {"JPEG signature only", fixtures::Truncated(jpeg, 4)},
        {"DDS of zero width", patched(dds, 16, {0, 0, 0, 0})},
        {"DDS of a huge size", patched(dds, 12, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"PNG of a huge size", patched(png, 16, {0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00})},
        {"PNG of zero height", patched(png, 20, {0, 0, 0, 0})},
        // Found by the fuzzer: the decoder reserved what the chunk claimed, 2 GB, first.
        {"PNG chunk claiming two gigabytes", patched(png, 33, {0x77, 0x00, 0x00, 0x62})},
        {"TGA of a huge size", patched(tga, 12, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"TGA of zero width", patched(tga, 12, {0, 0})},
        {"BMP of a huge size", patched(bmp, 18, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"BMP run-length", patched(bmp, 30, {1, 0, 0, 0}), "compression"},
        // Found by the fuzzer: an unknown compression made the decoder fill 10291x13056 pixels.
        {"BMP of an unknown compression and a large size",
         patched(patched(bmp, 18, {0x33, 0x28, 0, 0, 0, 0x33, 0, 0}), 30, {0xFF, 0xFF, 0xFF, 0xFA})},
        // Sizes that would have had memory reserved for them before the file was read.
        {"PNG of 16384x16384", PngOfSize(png, 16384, 16384), "larger than the game reads"},
        {"PNG of 8192x8192 in a hundred bytes", PngOfSize(png, 8192, 8192), "more than the file can hold"},
        {"JPEG of 16384x16384", JpegOfSize(jpeg, 16384, 16384), "larger than the game reads"},
        {"JPEG of 4096x4096 in a few hundred bytes", JpegOfSize(jpeg, 4096, 4096), "more than the file can hold"},
        {"TGA run-length of 8192x4096 in a few bytes", patched(tgaRle, 12, {0x00, 0x20, 0x00, 0x10}),
         "more than the file can hold"},
        {"BMP of 8192x8192 in a few bytes", patched(bmp, 18, {0, 0x20, 0, 0, 0, 0x20, 0, 0}),
         "more than the file can hold"},
        {"DDS of 8192x8192 in a few bytes", patched(dds, 12, {0, 0x20, 0, 0, 0, 0x20, 0, 0}),
         "more than the file can hold"},
        // Stopping short leaves the rest of the picture grey in a lenient decoder.
        {"JPEG cut in its scan", fixtures::Truncated(jpeg, jpeg.size() - 40), "corrupt JPEG"},
        {"PNG whose header checksum is wrong", patched(png, 29, {0, 0, 0, 0}), "CRC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Outcome<DecodedImage> image = DecodeImageMemory(c.file.data(), c.file.size());
        EXPECT_FALSE(image);
        // Checks the wording too, since a file refused for another cause would leave the check
        // that the case is meant for untested.
        EXPECT_NE(image.Reason().find(c.reason), std::string::npos) << image.Reason();
    }
}

TEST(Image, MissingFileFailsWithAReason)
{
    // A file that cannot be opened has to come back as a failed Outcome with a reason, the same
    // way as a damaged one.
    core::Outcome<DecodedImage> image = DecodeImageFile("/nonexistent/korvath/image.dds");
    EXPECT_FALSE(image);
    EXPECT_NE(image.Reason().find("cannot open"), std::string::npos);
    core::Outcome<ImageInfo> info = ReadImageInfo("/nonexistent/korvath/image.dds");
    EXPECT_FALSE(info);
    EXPECT_FALSE(info.Reason().empty());
}

TEST(Image, PngWriterRoundTripsThroughTheDecoder)
{
    fixtures::TempDir dir;
    std::string path = dir.Path("shot.png");
    std::string error;
    ASSERT_EQ(WritePngFile(path, kWidth, kHeight, kPixels, false, &error), kOk) << error;
    core::Outcome<DecodedImage> image = DecodeImageFile(path);
    ASSERT_TRUE(image) << image.Reason();
    // Written with alpha turned off, so the partly transparent pixels come back with their colours
    // unchanged and alpha 0xFF.
    EXPECT_EQ(ToArgb(image.Value()), Opaque(kPixels));
    // 4x2 would need 8 pixels and kPixels has 6, so the writer has to compare the count with the
    // size before it reads, or it would run past the vector.
    EXPECT_NE(WritePngFile(path, kWidth + 1, kHeight, kPixels, false, &error), kOk);
    // The parent directory does not exist, so the file cannot be created, and the writer has to
    // report that.
    EXPECT_NE(WritePngFile(dir.Path("missing/dir/shot.png"), kWidth, kHeight, kPixels, false, &error), kOk);
    EXPECT_FALSE(error.empty());
}
