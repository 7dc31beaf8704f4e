/*
 * Tests decoding of image files into pixels, reading of their headers, and writing of PNG files.
 * Most inputs are built in memory from one small set of ARGB values, so the decoded result can be
 * compared exactly; JPEG gets a tolerance because it is lossy. Good files must report the pixel
 * format they really store, and damaged ones must fail with a reason and no pixels. Many damaged
 * files are good ones with a few header bytes overwritten at fixed offsets.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "Fixtures.h"
#include "platform/Image.h"
#include "platform/PngFile.h"

using namespace platform;
using fixtures::Bytes;

namespace {

// Four pixels with distinct channels, some partly transparent.
const std::vector<std::uint32_t> kPixels = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x7F010203, 0xFFFFFFFF};
// The product must match the length of kPixels. The odd width matters too: a 24-bit row takes 9
// bytes, which is not a multiple of four, so formats that pad their rows are really tested.
constexpr std::uint32_t kWidth = 3, kHeight = 2;

// Gives the expected result for formats that store no alpha: colours stay and alpha becomes full,
// so 0x00708090 turns into 0xFF708090. The parameter is a copy, so the shared pixels do not
// change.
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
    // What ToArgb must return, already made opaque where the format has no alpha.
    std::vector<std::uint32_t> argb;
};

// Callback for the JPEG writer, which may hand over its output in several pieces; each must be
// added at the end. The context is the Bytes object passed along with the callback.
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
    stbi_write_jpg_to_func(&AppendBytes, &out, static_cast<int>(width), static_cast<int>(height), 3, rgb.data(), 95);
    return out;
}

// A 32-bit TGA whose descriptor gives alpha no bits, as tools write opaque screen images.
Bytes TgaWithoutAlphaBits(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
{
    Bytes file = fixtures::Tga(width, height, 32, false, argb);
    // Byte 17 is the TGA descriptor. Its low four bits count the alpha bits, and clearing the rest
    // keeps the origin at the bottom left, matching the row order the fixture stores.
    file[17] = 0;
    return file;
}

// A 24-bit DDS whose rows are padded to four bytes, with the pitch that says so.
Bytes DdsWithPaddedRows(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
{
    // Four bytes of signature and the 124-byte DDS header.
    constexpr std::size_t kHeader = 128;
    const Bytes tight = fixtures::Dds(width, height, 24, false, true, argb);
    // Rounds up to a multiple of four: 9 bytes become (9 + 3) / 4 * 4 = 12.
    const std::size_t rowBytes = width * 3, pitch = (rowBytes + 3) / 4 * 4;
    Bytes file(tight.begin(), tight.begin() + kHeader);
    // The flag at byte 8 marks the pitch field as valid, and the pitch itself starts at byte 20.
    // One byte is written, so this helper suits pitches below 256.
    file[8] |= 0x8;
    file[20] = static_cast<std::uint8_t>(pitch);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto row = tight.begin() + static_cast<std::ptrdiff_t>(kHeader + y * rowBytes);
        file.insert(file.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
        // The filler differs from zero so that a decoder which ignored the pitch would read it as
        // colour and shift the later rows.
        file.insert(file.end(), pitch - rowBytes, 0xEE);
    }
    return file;
}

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
        DecodedImage image;
        std::string error;
        ASSERT_EQ(DecodeImageFile(path, &image, &error), kOk) << error;
        EXPECT_EQ(image.info.width, kWidth);
        EXPECT_EQ(image.info.height, kHeight);
        EXPECT_EQ(image.info.fileFormat, c.fileFormat);
        EXPECT_EQ(image.info.format, c.format);
        EXPECT_EQ(image.pixelFormat, c.format);
        // Decoded rows are packed even where the file pads them: a 24-bit image gives 3 * 2 * 3 =
        // 18 bytes.
        EXPECT_EQ(image.pixels.size(), kWidth * kHeight * BytesPerPixel(c.format));
        EXPECT_EQ(ToArgb(image), c.argb);

        // Reading the header alone has to agree with the full decode, since a caller may choose by
        // one and then load with the other.
        ImageInfo info;
        ASSERT_EQ(ReadImageInfo(path, &info, &error), kOk) << error;
        EXPECT_EQ(info.width, kWidth);
        EXPECT_EQ(info.height, kHeight);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.fileFormat, c.fileFormat);
    }
}

// Checks the palette and alpha rules of each block format on the first four texels, then that
// blocks land in the right place when the image size is not a multiple of four.
TEST(Image, ExpandsBlockCompressedDds)
{
    // 5x5 needs 2x2 blocks; every block is the same.
    struct Case {
        const char* name;
        const char* code;
        PixelFormat format;
        Bytes block;
        std::uint32_t texel0, texel1, texel2, texel3;
    };
    // Colour endpoints red (0xF800) and blue (0x001F); indices 0, 1, 2, 3 for texels 0-3.
    const Bytes red_blue = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    // The same endpoints swapped. In DXT1 a first endpoint not greater than the second selects
    // three colours: index 2 is the midpoint, 255 / 2 = 0x7F, and index 3 is transparent.
    const Bytes blue_red = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    // Four bits of alpha a texel, low half first: 0x08 gives 8 and 0, 0xF0 gives 0 and 15.
    // Multiplying by 17 widens them, so 8 becomes 0x88 and 15 becomes 0xFF.
    Bytes dxt3 = {0x08, 0xF0, 0, 0, 0, 0, 0, 0};
    dxt3.insert(dxt3.end(), red_blue.begin(), red_blue.end());
    // Alpha endpoints 255 and 0 (eight-value mode); indices 0, 1, 2, 7 for texels 0-3, giving
    // 255, 0, 6 * 255 / 7 and 255 / 7.
    Bytes dxt5 = {0xFF, 0x00, 0x88, 0x0E, 0x00, 0x00, 0x00, 0x00};
    // The alpha half comes before the colour half in the block. The fractions are cut, not
    // rounded: 218 is 0xDA and 36 is 0x24. Colour index 2 is two thirds red, 170 or 0xAA, and one
    // third blue, 0x55.
    dxt5.insert(dxt5.end(), red_blue.begin(), red_blue.end());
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
        Bytes file = fixtures::DdsFourCc(c.code, 5, 5, blocks);
        DecodedImage image;
        std::string error;
        ASSERT_EQ(DecodeImageMemory(file.data(), file.size(), &image, &error), kOk) << error;
        EXPECT_EQ(image.info.format, c.format);
        // The decoder expands blocks to 32-bit pixels, while info.format still names the format
        // stored in the file.
        EXPECT_EQ(image.pixelFormat, PixelFormat::A8R8G8B8);
        ASSERT_EQ(image.pixels.size(), 5u * 5u * 4u);
        std::vector<std::uint32_t> argb = ToArgb(image);
        EXPECT_EQ(argb[0], c.texel0);
        EXPECT_EQ(argb[1], c.texel1);
        EXPECT_EQ(argb[2], c.texel2);
        EXPECT_EQ(argb[3], c.texel3);
        EXPECT_EQ(argb[4], c.texel0); // first texel of the next block across
        // Index 24 is the last texel of the 5x5 image and the first of the fourth block. The other
        // 15 texels of that block fall outside and are dropped.
        EXPECT_EQ(argb[4 * 5 + 4], c.texel0);
    }
}

// Models name JPEG textures as often as any other kind.
TEST(Image, DecodesJpegAsOpaqueTwentyFourBit)
{
    fixtures::TempDir dir;
    const std::string path = dir.Write("wall.jpg", FlatJpeg(16, 8, 0x20, 0x80, 0xC0));
    DecodedImage image;
    std::string error;
    ASSERT_EQ(DecodeImageFile(path, &image, &error), kOk) << error;
    EXPECT_EQ(image.info.fileFormat, ImageFileFormat::Jpeg);
    EXPECT_EQ(image.pixelFormat, PixelFormat::R8G8B8);
    ASSERT_EQ(image.info.width, 16u);
    ASSERT_EQ(image.info.height, 8u);
    for (std::uint32_t argb : ToArgb(image)) {
        EXPECT_EQ(argb >> 24, 0xFFu);
        // The three channels are far apart compared with the tolerance of 3, so swapped red and
        // blue would still be caught.
        EXPECT_NEAR(static_cast<int>((argb >> 16) & 0xFF), 0x20, 3);
        EXPECT_NEAR(static_cast<int>((argb >> 8) & 0xFF), 0x80, 3);
        EXPECT_NEAR(static_cast<int>(argb & 0xFF), 0xC0, 3);
    }
    ImageInfo info;
    ASSERT_EQ(ReadImageInfo(path, &info, &error), kOk) << error;
    EXPECT_EQ(info.format, PixelFormat::R8G8B8);
}

TEST(Image, RefusesBadFilesWithAReason)
{
    Bytes png = EncodePng(kWidth, kHeight, kPixels, true);
    Bytes dds = fixtures::Dds(kWidth, kHeight, 32, true, true, kPixels);
    Bytes tga = fixtures::Tga(kWidth, kHeight, 32, false, kPixels);
    Bytes tgaRle = fixtures::Tga(kWidth, kHeight, 32, true, kPixels);
    Bytes bmp = fixtures::Bmp24(kWidth, kHeight, kPixels);
    Bytes dds16 = dds;
    // Byte 88 of a DDS holds the bits per pixel. The pixel data is left as it was, so the
    // unsupported depth is what gets refused.
    dds16[88] = 16;
    Bytes jpeg = FlatJpeg(16, 16, 1, 2, 3);
    // Sizes the header declares: height at byte 12 and width at 16 of a DDS, width and height at
    // 16 and 20 of a PNG (big-endian), at 12 and 14 of a TGA.
    const auto patched = [](Bytes file, std::size_t at, Bytes with) {
        // Overwrites in place and never grows the file, so the patch must fit between the offset
        // and the end. The file is passed by value, which lets several cases share one base image.
        std::copy(with.begin(), with.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    // Cuts are chosen to fall just short or in a particular part: an 8x8 DXT1 image needs 4 blocks
    // of 8 bytes, 32 in all, and gets 31. The DX10 case has ample data, so its code alone is at
    // fault. Offset 33 in a PNG is the length of the second chunk, after 8 bytes of signature and
    // 25 of header chunk. In a BMP, 18 is the width and 30 the compression.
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
        {"BMP run-length", patched(bmp, 30, {1, 0, 0, 0})},
        // Found by the fuzzer: an unknown compression made the decoder fill 10291x13056 pixels.
        {"BMP of an unknown compression and a large size",
         patched(patched(bmp, 18, {0x33, 0x28, 0, 0, 0, 0x33, 0, 0}), 30, {0xFF, 0xFF, 0xFF, 0xFA})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string error;
        EXPECT_NE(DecodeImageMemory(c.file.data(), c.file.size(), &image, &error), kOk);
        EXPECT_FALSE(error.empty());
        // A failed decode must not leave partial pixels behind that a caller could mistake for an
        // image.
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(Image, MissingFileFailsWithAReason)
{
    DecodedImage image;
    ImageInfo info;
    std::string error;
    EXPECT_NE(DecodeImageFile("/nonexistent/korvath/image.dds", &image, &error), kOk);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // Cleared so that the last check sees the message from ReadImageInfo and not the one left by
    // the decoder.
    error.clear();
    EXPECT_NE(ReadImageInfo("/nonexistent/korvath/image.dds", &info, &error), kOk);
    EXPECT_FALSE(error.empty());
}

TEST(Image, PngWriterRoundTripsThroughTheDecoder)
{
    fixtures::TempDir dir;
    std::string path = dir.Path("shot.png");
    std::string error;
    // Written without alpha, so the partly transparent pixels must come back opaque with their
    // colours unchanged.
    ASSERT_EQ(WritePngFile(path, kWidth, kHeight, kPixels, false, &error), kOk) << error;
    DecodedImage image;
    ASSERT_EQ(DecodeImageFile(path, &image, &error), kOk) << error;
    EXPECT_EQ(ToArgb(image), Opaque(kPixels));
    // A width of 4 needs 8 pixels where kPixels has 6, so the size check must refuse it before
    // reading past the end.
    EXPECT_NE(WritePngFile(path, kWidth + 1, kHeight, kPixels, false, &error), kOk);
    // The writer does not create missing directories; it reports the failure instead.
    EXPECT_NE(WritePngFile(dir.Path("missing/dir/shot.png"), kWidth, kHeight, kPixels, false, &error), kOk);
    EXPECT_FALSE(error.empty());
}
