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
constexpr long kMaxDecoderMemory = 768L << 20;

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings that mean part of the picture is not in the file end the decode; the others (stray
// bytes between markers, say) leave a whole picture and are let pass, as other readers do.
void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC) OnError(info);
}

// Huffman coding spends at least one bit on each 8x8 block of the sharpest component.
std::uint64_t MostPixels(std::size_t size)
{
    return std::uint64_t{size} * 8 * 64;
}

// One decode, with every libjpeg call inside the frame the error trap jumps back to. Nothing
// with a destructor lives in this frame: `out` belongs to the caller.
bool Run(const std::uint8_t* data, std::size_t size, bool pixels, DecodedImage* out, ErrorTrap* trap,
         std::string* reason)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&trap->manager);
    trap->manager.error_exit = &OnError;
    trap->manager.emit_message = &OnMessage;
    if (setjmp(trap->jump)) {
        jpeg_destroy_decompress(&info);
        *reason = std::string("corrupt JPEG (") + trap->message + ")";
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (core::Status declared = CheckDeclaredSize("JPEG", info.image_width, info.image_height, MostPixels(size));
        !declared) {
        jpeg_destroy_decompress(&info);
        *reason = declared.Reason();
        return false;
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    bool adobe = info.saw_Adobe_marker;
    out->info = {info.image_width, info.image_height, PixelFormat::R8G8B8, ImageFileFormat::Jpeg};
    out->pixelFormat = PixelFormat::R8G8B8;
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width, channels = info.output_components;
    // CMYK rows land four bytes a pixel in a row's space past the picture, and are folded
    // into the picture as they come.
    out->pixels.resize(width * info.output_height * 3 + (cmyk ? width * channels : 0));
    while (info.output_scanline < info.output_height) {
        std::uint8_t* row = out->pixels.data() + std::size_t{info.output_scanline} * width * 3;
        std::uint8_t* target = cmyk ? out->pixels.data() + width * info.output_height * 3 : row;
        JSAMPROW rows[1] = {target};
        jpeg_read_scanlines(&info, rows, 1);
        for (std::size_t x = 0; cmyk && x < width; ++x) {
            // An Adobe marker means the file stores the inks inverted.
            unsigned c = target[x * 4], m = target[x * 4 + 1], y = target[x * 4 + 2], k = target[x * 4 + 3];
            if (!adobe) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            row[x * 3] = static_cast<std::uint8_t>((y * k + 127) / 255);
            row[x * 3 + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
            row[x * 3 + 2] = static_cast<std::uint8_t>((c * k + 127) / 255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) out->pixels.resize(width * out->info.height * 3);
    return true;
}

core::Outcome<DecodedImage> Decode(const std::uint8_t* data, std::size_t size, bool pixels)
{
    DecodedImage image;
    ErrorTrap trap{};
    std::string reason;
    if (!Run(data, size, pixels, &image, &trap, &reason)) return core::Fail(reason);
    return image;
}

} // namespace

core::Outcome<ImageInfo> ReadJpegInfo(const std::uint8_t* data, std::size_t size)
{
    core::Outcome<DecodedImage> header = Decode(data, size, false);
    if (!header) return core::Fail(header.Reason());
    return header.Value().info;
}

core::Outcome<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size)
{
    return Decode(data, size, true);
}

} // namespace platform
