/*
 * Recognises an image's container from its bytes and yields either its size and format or its
 * pixels. DDS goes to its own reader; the other containers pass a header read, some after a
 * structural check, before stb_image decodes them. The format chosen from the header decides how
 * many channels are asked of the decoder, so the buffer and its declared format agree. The
 * caller's image is written only once decoding has succeeded.
 */
#include "platform/Image.h"

#include <cstring>
#include <memory>
#include <utility>

#include <stb/stb_image.h>

#include "platform/DdsImage.h"
#include "platform/FileBytes.h"
#include "platform/RasterChecks.h"

namespace platform {
namespace {

constexpr std::uint32_t kMaxSide = 16384;
// At 2^30 bytes this stays below INT32_MAX, so a file read under this limit fits the int length
// stb_image takes.
constexpr std::size_t kMaxImageFileBytes = std::size_t{1} << 30;
const char* const kNotAnImage = "not an image file (DDS, TGA, PNG, BMP or JPEG)";

const char* FileFormatName(ImageFileFormat format)
{
    switch (format) {
        case ImageFileFormat::Tga: return "TGA";
        case ImageFileFormat::Png: return "PNG";
        case ImageFileFormat::Bmp: return "BMP";
        case ImageFileFormat::Jpeg: return "JPEG";
        default: return "image";
    }
}

PixelFormat FormatForComponents(int components)
{
    // Two components are grey with alpha and four are colour with alpha. Grey alone has one and is
    // widened to three channels, so a grey JPEG is reported as R8G8B8.
    return components == 2 || components == 4 ? PixelFormat::A8R8G8B8 : PixelFormat::R8G8B8;
}

// The container checks stb_image leaves out, then its header read.
Result ReadRasterInfo(const std::uint8_t* data, std::size_t size, ImageFileFormat fileFormat, ImageInfo* info,
                      int* components, std::string* error)
{
    // JPEG has no check here and goes straight to the header read.
    Result checked = fileFormat == ImageFileFormat::Tga   ? CheckTgaComplete(data, size, error)
                     : fileFormat == ImageFileFormat::Bmp ? CheckBmpComplete(data, size, error)
                     : fileFormat == ImageFileFormat::Png ? CheckPngChunks(data, size, error)
                                                          : kOk;
    if (Failed(checked)) return checked;
    int width = 0, height = 0;
    // The size test must come first: a larger size would not survive the cast to int. It matters
    // for callers who pass memory, which has no file limit.
    if (size > static_cast<std::size_t>(INT32_MAX) ||
        !stbi_info_from_memory(data, static_cast<int>(size), &width, &height, components))
        return Fail(error, std::string("corrupt ") + FileFormatName(fileFormat) + " header");
    if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > kMaxSide ||
        static_cast<std::uint32_t>(height) > kMaxSide)
        return Fail(error, "unsupported image size " + std::to_string(width) + "x" + std::to_string(height));
    PixelFormat format = FormatForComponents(*components);
    // A 32-bit TGA that declares no alpha bits holds the back buffer's own format.
    if (fileFormat == ImageFileFormat::Tga && TgaDeclaresNoAlpha(data, size)) format = PixelFormat::X8R8G8B8;
    *info = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), format, fileFormat};
    return kOk;
}

Result DecodeRaster(const std::uint8_t* data, std::size_t size, ImageFileFormat fileFormat, DecodedImage* image,
                    std::string* error)
{
    ImageInfo info;
    int components = 0;
    Result r = ReadRasterInfo(data, size, fileFormat, &info, &components, error);
    if (Failed(r)) return r;
    // Taken from the chosen format, not from the component count in the file, so X8R8G8B8 also
    // asks for four channels. The decoder converts to this count, and inFile only receives the
    // stored one.
    int wanted = BytesPerPixel(info.format) == 4 ? 4 : 3;
    int width = 0, height = 0, inFile = 0;
    // The decoder's buffer is released through stbi_image_free on every return, including the
    // failing one.
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &inFile, wanted), &stbi_image_free);
    if (!rgba) {
        const char* why = stbi_failure_reason();
        return Fail(error, std::string("corrupt ") + FileFormatName(fileFormat) + " data" +
                               (why ? std::string(" (") + why + ")" : std::string()));
    }
    DecodedImage out;
    out.info = info;
    out.pixelFormat = info.format;
    std::size_t count = static_cast<std::size_t>(width) * height;
    // Pixels arrive without row padding, red first: a 2x2 image with four channels is 4 * 4 = 16
    // bytes.
    out.pixels.assign(rgba.get(), rgba.get() + count * wanted);
    // Stored order is blue, green, red (and alpha), as the formats name them little-endian.
    for (std::size_t i = 0; i < count; ++i)
        std::swap(out.pixels[i * wanted], out.pixels[i * wanted + 2]);
    *image = std::move(out);
    return kOk;
}

} // namespace

Result ReadImageInfo(const std::string& path, ImageInfo* info, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    // The whole file is read even though only its header is reported, because the checks need to
    // know how many bytes are really there.
    Result r = ReadFileBytes(path, kMaxImageFileBytes, &bytes, error);
    if (Failed(r)) return r;
    ImageFileFormat fileFormat = DetectImageFileFormat(bytes.data(), bytes.size());
    if (fileFormat == ImageFileFormat::Unknown) return Fail(error, kNotAnImage);
    if (fileFormat == ImageFileFormat::Dds) return ReadDdsInfo(bytes.data(), bytes.size(), info, error);
    int components = 0;
    return ReadRasterInfo(bytes.data(), bytes.size(), fileFormat, info, &components, error);
}

Result DecodeImageFile(const std::string& path, DecodedImage* image, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    Result r = ReadFileBytes(path, kMaxImageFileBytes, &bytes, error);
    if (Failed(r)) return r;
    // DDS is picked out here so that the buffer can be handed over and uncompressed pixels stay in
    // it. The other containers are only read through the pointer.
    if (DetectImageFileFormat(bytes.data(), bytes.size()) == ImageFileFormat::Dds)
        return DecodeDds(std::move(bytes), image, error);
    return DecodeImageMemory(bytes.data(), bytes.size(), image, error);
}

Result DecodeImageMemory(const std::uint8_t* data, std::size_t size, DecodedImage* image, std::string* error)
{
    ImageFileFormat fileFormat = DetectImageFileFormat(data, size);
    if (fileFormat == ImageFileFormat::Unknown) return Fail(error, kNotAnImage);
    if (fileFormat == ImageFileFormat::Dds) return DecodeDds(data, size, image, error);
    return DecodeRaster(data, size, fileFormat, image, error);
}

std::vector<std::uint32_t> ToArgb(const DecodedImage& image)
{
    std::size_t bpp = BytesPerPixel(image.pixelFormat);
    std::size_t count = static_cast<std::size_t>(image.info.width) * image.info.height;
    // Gives an empty result for a format without whole bytes per pixel or a buffer that is too
    // short. A 2x2 R8G8B8 image needs 4 * 3 = 12 bytes; extra ones are ignored.
    if (bpp == 0 || image.pixels.size() < count * bpp) return {};
    std::vector<std::uint32_t> out(count);
    PixelsToArgb(image.pixels.data(), count, image.pixelFormat, out.data());
    return out;
}

} // namespace platform
