/*
 * Decodes a PNG held in memory into pixels, or reads only its header when the caller wants no
 * pixels. Both entry points go through DecodePngBytes, which checks the signature and owns every
 * buffer, and RunPng, which makes the libpng calls. Errors inside libpng jump back into RunPng,
 * and their text travels in the shared PngSource, which also tracks the read position.
 */
#include "platform/PngDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "platform/ImageLimits.h"

namespace platform {
namespace {

// Deflate makes at most 258 bytes of two bits of its stream.
constexpr std::uint64_t kMostInflation = 1032;

// Serves libpng both as read source and as error pointer. offset never passes size.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    char message[200];
};

// The text is copied, cut to 199 characters if need be, because libpng may have built it in a
// stack buffer that the jump discards. Returning instead of jumping would break libpng's contract.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngFromMemory(png_structp png, png_bytep to, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing with the bytes left, rather than adding length to offset, cannot overflow.
    if (length > source->size - source->offset) png_error(png, "the file ends inside a chunk");
    std::memcpy(to, source->data + source->offset, length);
    source->offset += length;
}

// Upper bound on the pixels that size bytes could inflate to. For 100 bytes of 8-bit RGB: 100 *
// 1032 * 8 / 24 = 34400. It needs the file's own channels and depth, so it must run before
// SetPngTransforms changes them.
std::uint64_t MostPngPixels(std::size_t size, png_structp png, png_infop info)
{
    std::uint64_t bits = std::uint64_t{png_get_channels(png, info)} * png_get_bit_depth(png, info);
    return std::uint64_t{size} * kMostInflation * 8 / bits;
}

// The transformations that bring every kind of PNG to eight-bit blue, green, red (and alpha).
bool SetPngTransforms(png_structp png, png_infop info)
{
    png_byte type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_scale_16(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Brings info up to date with the requested transformations, so the channel count below and
    // the later row size describe the output. Grey with tRNS goes from 1 channel to 4 and counts
    // as having alpha.
    png_read_update_info(png, info);
    return png_get_channels(png, info) == 4;
}

enum class PngStop { Done, Corrupt, TooLarge };

// Kept out of the frame the error handler jumps back to, which may hold nothing a jump could
// leave half made.
[[gnu::noinline]] void SizePngPixels(DecodedImage* out, std::vector<png_bytep>* rows, std::size_t rowBytes)
{
    // Sized once, before pointers into it are taken; a later resize could leave the rows dangling.
    out->pixels.resize(rowBytes * out->info.height);
    rows->resize(out->info.height);
    for (std::size_t y = 0; y < rows->size(); ++y)
        (*rows)[y] = out->pixels.data() + rowBytes * y;
}

// One decode, with every libpng call inside the frame its error handler jumps back to; `out`
// belongs to the caller, and the size is refused before any row is read.
PngStop RunPng(PngSource* source, bool pixels, DecodedImage* out, std::vector<png_bytep>* rows, std::uint64_t* most)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, source, &OnPngError, &OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(source->message, sizeof source->message, "out of memory");
        return PngStop::Corrupt;
    }
    // png and info are set before this point and not changed after it, so both still hold their
    // values when an error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngStop::Corrupt;
    }
    png_set_read_fn(png, source, &ReadPngFromMemory);
    png_read_info(png, info);
    // Filled in before the size check so that the caller can name the dimensions in its refusal.
    out->info = {png_get_image_width(png, info), png_get_image_height(png, info), PixelFormat::Unknown,
                 ImageFileFormat::Png};
    *most = MostPngPixels(source->size, png, info);
    if (!DeclaredSizeFits(out->info.width, out->info.height, *most)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngStop::TooLarge;
    }
    out->info.format = SetPngTransforms(png, info) ? PixelFormat::A8R8G8B8 : PixelFormat::R8G8B8;
    out->pixelFormat = out->info.format;
    if (pixels) {
        SizePngPixels(out, rows, png_get_rowbytes(png, info));
        png_read_image(png, rows->data());
        // Reads on to the end chunk, so damage after the image data also refuses the file. A
        // header-only read stops earlier and can accept such a file.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return PngStop::Done;
}

core::Outcome<DecodedImage> DecodePngBytes(const std::uint8_t* data, std::size_t size, bool pixels)
{
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return core::Fail("not a PNG file");
    // The offset starts at 0, not 8, since libpng reads the signature again itself.
    PngSource source{data, size, 0, {}};
    DecodedImage image;
    std::vector<png_bytep> rows;
    std::uint64_t most = 0;
    switch (RunPng(&source, pixels, &image, &rows, &most)) {
        case PngStop::Done: break;
        case PngStop::Corrupt: return core::Fail(std::string("corrupt PNG (") + source.message + ")");
        case PngStop::TooLarge:
            return core::Fail(CheckDeclaredSize("PNG", image.info.width, image.info.height, most).Reason());
    }
    return image;
}

} // namespace

core::Outcome<ImageInfo> ReadPngInfo(const std::uint8_t* data, std::size_t size)
{
    return InfoOf(DecodePngBytes(data, size, false));
}

core::Outcome<DecodedImage> DecodePng(const std::uint8_t* data, std::size_t size)
{
    return DecodePngBytes(data, size, true);
}

} // namespace platform
