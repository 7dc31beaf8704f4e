/*
 * Turns an image file, or bytes already in memory, into header information or decoded pixels,
 * picking the decoder by the content's signature and not by the file name. The functions that take
 * a path load the whole file first, and a failure's reason is handed up unchanged from whichever
 * step refused. ToArgb is a separate last step for callers that want one fixed pixel layout.
 */
#include "platform/Image.h"

#include <utility>

#include "platform/BmpDecoder.h"
#include "platform/DdsImage.h"
#include "platform/FileBytes.h"
#include "platform/ImageSignature.h"
#include "platform/JpegDecoder.h"
#include "platform/PngDecoder.h"
#include "platform/TgaDecoder.h"

namespace platform {
namespace {

constexpr std::size_t kMaxImageFileBytes = std::size_t{1} << 30;
const char* const kNotAnImage = "not an image file (DDS, TGA, PNG, BMP or JPEG)";

core::Outcome<std::vector<std::uint8_t>> ReadImageBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (Failed(ReadFileBytes(path, kMaxImageFileBytes, &bytes, &error))) return core::Fail(error);
    return bytes;
}

core::Outcome<ImageInfo> ReadInfoByContent(const std::uint8_t* data, std::size_t size)
{
    switch (DetectImageFileFormat(data, size)) {
        case ImageFileFormat::Dds: return ReadDdsInfo(data, size);
        case ImageFileFormat::Png: return ReadPngInfo(data, size);
        case ImageFileFormat::Jpeg: return ReadJpegInfo(data, size);
        case ImageFileFormat::Tga: return ReadTgaInfo(data, size);
        case ImageFileFormat::Bmp: return ReadBmpInfo(data, size);
        // With no default label, a compiler's switch warnings can point out a format added to the
        // enum but not handled here.
        case ImageFileFormat::Unknown: break;
    }
    return core::Fail(kNotAnImage);
}

} // namespace

core::Outcome<ImageInfo> ReadImageInfo(const std::string& path)
{
    core::Outcome<std::vector<std::uint8_t>> bytes = ReadImageBytes(path);
    if (!bytes) return core::Fail(bytes.Reason());
    return ReadInfoByContent(bytes.Value().data(), bytes.Value().size());
}

core::Outcome<DecodedImage> DecodeImageFile(const std::string& path)
{
    core::Outcome<std::vector<std::uint8_t>> bytes = ReadImageBytes(path);
    if (!bytes) return core::Fail(bytes.Reason());
    // A DDS keeps its uncompressed pixels in the file's own buffer.
    if (DetectImageFileFormat(bytes.Value().data(), bytes.Value().size()) == ImageFileFormat::Dds)
        return DecodeDds(bytes.TakeValue());
    // The bytes were moved out only on the DDS branch, which has returned, so they are still whole
    // here and outlive the decode.
    return DecodeImageMemory(bytes.Value().data(), bytes.Value().size());
}

core::Outcome<DecodedImage> DecodeImageMemory(const std::uint8_t* data, std::size_t size)
{
    switch (DetectImageFileFormat(data, size)) {
        case ImageFileFormat::Dds: return DecodeDds(data, size);
        case ImageFileFormat::Png: return DecodePng(data, size);
        case ImageFileFormat::Jpeg: return DecodeJpeg(data, size);
        case ImageFileFormat::Tga: return DecodeTga(data, size);
        case ImageFileFormat::Bmp: return DecodeBmp(data, size);
        case ImageFileFormat::Unknown: break;
    }
    return core::Fail(kNotAnImage);
}

// Copies only the header fields, so it works on an image whose pixels were never filled in.
core::Outcome<ImageInfo> InfoOf(const core::Outcome<DecodedImage>& header)
{
    if (!header) return core::Fail(header.Reason());
    return header.Value().info;
}

std::vector<std::uint32_t> ToArgb(const DecodedImage& image)
{
    std::size_t bpp = BytesPerPixel(image.pixelFormat);
    // Widened before multiplying: in 32 bits 65536 x 65536 would wrap to 0.
    std::size_t count = static_cast<std::size_t>(image.info.width) * image.info.height;
    // Keeps the conversion from reading past the buffer: 4x2 at 3 bytes a pixel needs 24 bytes,
    // and with 23 the result is empty. That empty vector is the only sign of failure.
    if (bpp == 0 || image.pixels.size() < count * bpp) return {};
    std::vector<std::uint32_t> out(count);
    PixelsToArgb(image.pixels.data(), count, image.pixelFormat, out.data());
    return out;
}

} // namespace platform
