#include "platform/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "platform/ImageLimits.h"

namespace platform {
namespace {

// What libjpeg may hold for one picture besides the pixels: a progressive file keeps every
// coefficient of the image.
constexpr long kMaxJpegDecoderMemory = 768L << 20;

struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings that mean part of the picture is not in the file end the decode; the others (stray
// bytes between markers, say) leave a whole picture and are let pass, as other readers do.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC) OnJpegError(info);
}

// Huffman coding spends at least one bit on each 8x8 block of the sharpest component.
std::uint64_t MostJpegPixels(std::size_t size)
{
    return std::uint64_t{size} * 8 * 64;
}

enum class JpegStop { Done, Corrupt, TooLarge };

// Kept out of the frame the error trap jumps back to, which may hold nothing a jump could
// leave half made.
[[gnu::noinline]] void SizeJpegPixels(DecodedImage* out, std::size_t bytes)
{
    out->pixels.resize(bytes);
}

// An Adobe marker means the file stores the inks inverted.
void FoldCmykRow(const std::uint8_t* cmyk, std::size_t width, bool inverted, std::uint8_t* bgr)
{
    for (std::size_t x = 0; x < width; ++x) {
        unsigned c = cmyk[x * 4], m = cmyk[x * 4 + 1], y = cmyk[x * 4 + 2], k = cmyk[x * 4 + 3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        bgr[x * 3] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[x * 3 + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[x * 3 + 2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// One decode, with every libjpeg call inside the frame the error trap jumps back to; `out`
// belongs to the caller, and the size is refused before libjpeg takes memory for the picture.
JpegStop RunJpeg(const std::uint8_t* data, std::size_t size, bool pixels, DecodedImage* out, JpegErrorTrap* trap)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&trap->manager);
    trap->manager.error_exit = &OnJpegError;
    trap->manager.emit_message = &OnJpegMessage;
    if (setjmp(trap->jump)) {
        jpeg_destroy_decompress(&info);
        return JpegStop::Corrupt;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    out->info = {info.image_width, info.image_height, PixelFormat::R8G8B8, ImageFileFormat::Jpeg};
    out->pixelFormat = PixelFormat::R8G8B8;
    if (!DeclaredSizeFits(info.image_width, info.image_height, MostJpegPixels(size)) || !pixels) {
        jpeg_destroy_decompress(&info);
        return pixels ? JpegStop::TooLarge : JpegStop::Done;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width, height = info.output_height, picture = width * height * 3;
    // CMYK rows land four bytes a pixel in a row's space past the picture, and are folded into
    // the picture as they come.
    SizeJpegPixels(out, picture + (cmyk ? width * 4 : 0));
    while (info.output_scanline < height) {
        std::uint8_t* row = out->pixels.data() + std::size_t{info.output_scanline} * width * 3;
        JSAMPROW rows[1] = {cmyk ? out->pixels.data() + picture : row};
        jpeg_read_scanlines(&info, rows, 1);
        if (cmyk) FoldCmykRow(rows[0], width, info.saw_Adobe_marker, row);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    SizeJpegPixels(out, picture);
    return JpegStop::Done;
}

core::Outcome<DecodedImage> DecodeJpegBytes(const std::uint8_t* data, std::size_t size, bool pixels)
{
    DecodedImage image;
    JpegErrorTrap trap{};
    switch (RunJpeg(data, size, pixels, &image, &trap)) {
        case JpegStop::Done: break;
        case JpegStop::Corrupt: return core::Fail(std::string("corrupt JPEG (") + trap.message + ")");
        case JpegStop::TooLarge:
            return core::Fail(
                CheckDeclaredSize("JPEG", image.info.width, image.info.height, MostJpegPixels(size)).Reason());
    }
    return image;
}

} // namespace

core::Outcome<ImageInfo> ReadJpegInfo(const std::uint8_t* data, std::size_t size)
{
    return InfoOf(DecodeJpegBytes(data, size, false));
}

core::Outcome<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size)
{
    return DecodeJpegBytes(data, size, true);
}

} // namespace platform
