/*
 * Makes image files with the external convert tool and checks that the platform decoder gives back
 * the picture they were made from. Quadrants draws the picture, EncodePng stores it as the tool's
 * source, and each row of kToolCases says how the tool writes its file and what the decoder should
 * report. The decoded pixels are compared channel by channel within the row's tolerance, and
 * ReadImageInfo must name the same pixel format. The test needs a shell that can find convert, and
 * it ends at the first file the tool fails to make.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Fixtures.h"
#include "platform/Image.h"
#include "platform/PngFile.h"

using namespace platform;

namespace {

// Four flat 16x16 quadrants, so that lossy coding keeps every pixel away from the edges.
constexpr std::uint32_t kSide = 32;

enum class Picture { Colour, Translucent, Grey, GreyTranslucent };

// Returns kSide * kSide values of the form 0xAARRGGBB, row 0 first, the layout the comparison loop
// indexes with y * kSide + x.
std::vector<std::uint32_t> Quadrants(Picture picture)
{
    const std::uint32_t colour[4] = {0xFF204080, 0xFFC03010, 0xFF30A040, 0xFFE0E0A0};
    const std::uint32_t grey[4] = {0xFF202020, 0xFF808080, 0xFFC0C0C0, 0xFF505050};
    const bool translucent = picture == Picture::Translucent || picture == Picture::GreyTranslucent;
    const bool isGrey = picture == Picture::Grey || picture == Picture::GreyTranslucent;
    std::vector<std::uint32_t> argb(kSide * kSide);
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x) {
            // Integer division numbers the quadrants row by row: x = 20, y = 5 gives 0 * 2 + 1 =
            // 1, and x = 20, y = 20 gives 3. The 16 is half of kSide, so a larger kSide alone
            // would make q run past the four colours.
            const std::uint32_t q = (y / 16) * 2 + x / 16;
            std::uint32_t p = isGrey ? grey[q] : colour[q];
            // One quadrant half transparent, one clear (its colour is kept, as PNG keeps it).
            if (translucent && q == 1) p = (p & 0x00FFFFFF) | 0x80000000;
            // Only the alpha byte is replaced: in the colour picture 0xFFE0E0A0 becomes
            // 0x20E0E0A0. An exact comparison then shows up a decoder that scales colour by alpha.
            if (translucent && q == 3) p = (p & 0x00FFFFFF) | 0x20000000;
            argb[y * kSide + x] = p;
        }
    return argb;
}

bool NearQuadrantEdge(std::uint32_t x, std::uint32_t y)
{
    // Gives up two pixels at the outer borders and two on each side of the seam at 16. Coordinates
    // 2 to 13 and 18 to 29 remain, so 24 * 24 = 576 of the 1024 pixels are still compared.
    const auto near = [](std::uint32_t v) {
        return v < 2 || (v >= 14 && v < 18) || v >= kSide - 2;
    };
    return near(x) || near(y);
}

int ChannelDifference(std::uint32_t a, std::uint32_t b, int shift)
{
    // The channels become int before the subtraction, because unsigned 0x20 - 0x24 would wrap
    // round instead of giving a difference of 4.
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

struct ToolCase {
    const char* name;
    Picture picture;
    const char* options; // between the source and the output
    const char* writer;  // the tool's name for the kind of file, where the extension is not enough
    const char* extension;
    ImageFileFormat fileFormat;
    // Expected from the full decode and from ReadImageInfo alike; it also decides whether the
    // picture's own alpha is compared.
    PixelFormat format;
    int tolerance; // per channel; lossy files are compared away from the quadrant edges
};

// Files as an image tool writes them, in the kinds other tools and texture painters produce.
// Its TGA writer stores rows top first whatever the origin it declares, so these say top left;
// the bottom-up rows that TGA writers use by default are made in code in ImageTest.
const ToolCase kToolCases[] = {
    {"PNG palette", Picture::Colour, "", "PNG8:", ".png", ImageFileFormat::Png, PixelFormat::R8G8B8, 0},
    {"PNG 8-bit RGB", Picture::Colour, "", "PNG24:", ".png", ImageFileFormat::Png, PixelFormat::R8G8B8, 0},
    {"PNG 8-bit RGBA", Picture::Translucent, "", "PNG32:", ".png", ImageFileFormat::Png, PixelFormat::A8R8G8B8, 0},
    {"PNG 16-bit RGB interlaced", Picture::Colour, "-interlace PNG", "PNG48:", ".png", ImageFileFormat::Png,
     PixelFormat::R8G8B8, 0},
    {"PNG 16-bit RGBA interlaced", Picture::Translucent, "-interlace PNG", "PNG64:", ".png", ImageFileFormat::Png,
     PixelFormat::A8R8G8B8, 0},
    {"PNG 8-bit grey", Picture::Grey, "-colorspace Gray -define png:bit-depth=8", "", ".png", ImageFileFormat::Png,
     PixelFormat::R8G8B8, 0},
    {"PNG 16-bit grey interlaced", Picture::Grey, "-colorspace Gray -interlace PNG -depth 16", "", ".png",
     ImageFileFormat::Png, PixelFormat::R8G8B8, 0},
    {"PNG grey with alpha", Picture::GreyTranslucent, "-colorspace Gray", "", ".png", ImageFileFormat::Png,
     PixelFormat::A8R8G8B8, 0},
    {"JPEG baseline", Picture::Colour, "-quality 95", "", ".jpg", ImageFileFormat::Jpeg, PixelFormat::R8G8B8, 6},
    {"JPEG progressive", Picture::Colour, "-quality 95 -interlace JPEG", "", ".jpg", ImageFileFormat::Jpeg,
     PixelFormat::R8G8B8, 6},
    {"JPEG progressive, chroma halved", Picture::Colour, "-quality 95 -sampling-factor 2x2 -interlace JPEG", "", ".jpg",
     ImageFileFormat::Jpeg, PixelFormat::R8G8B8, 8},
    {"JPEG grey", Picture::Grey, "-colorspace Gray -quality 95", "", ".jpg", ImageFileFormat::Jpeg, PixelFormat::R8G8B8,
     4},
    {"JPEG CMYK with an Adobe marker", Picture::Colour, "-colorspace CMYK -quality 95", "", ".jpg",
     ImageFileFormat::Jpeg, PixelFormat::R8G8B8, 8},
    {"TGA 32-bit", Picture::Translucent, "-orient TopLeft", "", ".tga", ImageFileFormat::Tga, PixelFormat::A8R8G8B8, 0},
    {"TGA 32-bit run-length", Picture::Translucent, "-compress RLE -orient TopLeft", "", ".tga", ImageFileFormat::Tga,
     PixelFormat::A8R8G8B8, 0},
    {"TGA 24-bit", Picture::Colour, "-type TrueColor -orient TopLeft", "", ".tga", ImageFileFormat::Tga,
     PixelFormat::R8G8B8, 0},
    {"TGA colour-mapped", Picture::Colour, "-type Palette -orient TopLeft", "", ".tga", ImageFileFormat::Tga,
     PixelFormat::R8G8B8, 0},
    {"TGA grey run-length", Picture::Grey, "-type Grayscale -compress RLE -orient TopLeft", "", ".tga",
     ImageFileFormat::Tga, PixelFormat::R8G8B8, 0},
    {"BMP 24-bit", Picture::Colour, "", "BMP3:", ".bmp", ImageFileFormat::Bmp, PixelFormat::R8G8B8, 0},
    {"BMP 4-bit palette", Picture::Colour, "-type Palette", "BMP3:", ".bmp", ImageFileFormat::Bmp, PixelFormat::R8G8B8,
     0},
    {"BMP 32-bit with alpha bit fields", Picture::Translucent, "", "BMP:", ".bmp", ImageFileFormat::Bmp,
     PixelFormat::A8R8G8B8, 0},
    {"BMP of the OS/2 header", Picture::Colour, "", "BMP2:", ".bmp", ImageFileFormat::Bmp, PixelFormat::R8G8B8, 0},
};

} // namespace

TEST(ForeignImage, FilesAnImageToolWritesDecodeToThePictureTheyWereMadeFrom)
{
    fixtures::TempDir dir;
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> picture = Quadrants(c.picture);
        const std::string source = dir.Write("source.png", EncodePng(kSide, kSide, picture, true));
        const std::string outputPath = dir.Path(std::string("made") + c.extension);
        // Cases with the same extension share one output path, so a file left by the case before
        // could otherwise be decoded in place of one the tool did not write.
        std::filesystem::remove(outputPath);
        // The quotes keep each path one shell word, with the writer prefix inside them, as in
        // 'PNG8:.../made.png'. The options stay unquoted so that the shell splits them into
        // separate arguments.
        const std::string command = "convert '" + source + "' " + c.options + " '" + c.writer + outputPath + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        core::Outcome<DecodedImage> decoded = DecodeImageFile(outputPath);
        ASSERT_TRUE(decoded) << decoded.Reason();
        const DecodedImage& image = decoded.Value();
        EXPECT_EQ(image.info.fileFormat, c.fileFormat);
        EXPECT_EQ(image.info.format, c.format);
        ASSERT_EQ(image.info.width, kSide);
        ASSERT_EQ(image.info.height, kSide);
        const std::vector<std::uint32_t> argb = ToArgb(image);
        const bool alpha = c.format == PixelFormat::A8R8G8B8;
        // Keeps the largest difference over the compared pixels and channels, so a bad file gives
        // one failure with its worst error and not thousands.
        int worst = 0;
        for (std::uint32_t y = 0; y < kSide; ++y)
            for (std::uint32_t x = 0; x < kSide; ++x) {
                // Lossless cases have tolerance 0 and compare the edge pixels too.
                if (c.tolerance > 0 && NearQuadrantEdge(x, y)) continue;
                std::uint32_t want = picture[y * kSide + x], got = argb[y * kSide + x];
                // A format without alpha must read back as 0xFF. The opaque pictures hold that
                // already; the OR matters if a translucent picture is paired with such a format.
                if (!alpha) want |= 0xFF000000u;
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, ChannelDifference(want, got, shift));
            }
        EXPECT_LE(worst, c.tolerance);

        core::Outcome<ImageInfo> info = ReadImageInfo(outputPath);
        ASSERT_TRUE(info) << info.Reason();
        EXPECT_EQ(info.Value().format, c.format);
    }
}
