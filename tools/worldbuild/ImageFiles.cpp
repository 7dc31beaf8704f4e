/*
 * Converts between a Canvas, whose pixels are 0xAARRGGBB words, and image files. The DDS and TGA
 * writers build the complete file in memory with Put32 and hand it to WriteBytes, while PNG goes
 * through stb for writing and the platform decoder for reading. Failures come back as false with a
 * message that starts with the path.
 */
#include "ImageFiles.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "Canvas.h"
#include "platform/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Appends the lowest byte first whatever the machine's byte order. A pixel 0xAARRGGBB thus lands
// as B, G, R, A, the order both the DDS masks and TGA expect.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers a failed open too: the stream is then already in a failed state and the
    // write does nothing.
    if (!out) {
        *error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace

bool WriteDds(const std::string& path, const Canvas& image, DdsAlpha alpha, std::string* error)
{
    constexpr std::uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
    constexpr std::uint32_t kAlphaPixels = 0x1, kRgb = 0x40, kTexture = 0x1000;
    bool blended = alpha == DdsAlpha::Blended;
    std::vector<std::uint8_t> out;
    // 128 is the 4-byte magic plus the 124-byte header. The Put32 calls before the pixels must
    // stay 31 in number and in this order, or every later field and the picture shift.
    out.reserve(128 + image.Pixels().size() * 4);
    out.insert(out.end(), {'D', 'D', 'S', ' '});
    Put32(out, 124);
    Put32(out, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    Put32(out, static_cast<std::uint32_t>(image.Height()));
    Put32(out, static_cast<std::uint32_t>(image.Width()));
    // Bytes per row, 4 for each pixel: 4096 for a picture 1024 wide.
    Put32(out, static_cast<std::uint32_t>(image.Width() * 4));
    Put32(out, 0); // depth
    Put32(out, 0); // mip levels
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    Put32(out, kRgb | (blended ? kAlphaPixels : 0));
    Put32(out, 0); // four-cc
    Put32(out, 32);
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
    Put32(out, blended ? 0xFF000000 : 0);
    Put32(out, kTexture);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // The opaque form declares no alpha mask, yet the top byte is still filled with 255, so a
    // reader that takes it as alpha sees a solid picture.
    for (std::uint32_t p : image.Pixels())
        Put32(out, blended ? p : (p | 0xFF000000u));
    return WriteBytes(path, out, error);
}

bool WriteTga(const std::string& path, const Canvas& image, std::string* error)
{
    std::vector<std::uint8_t> out(18, 0);
    out[2] = 2; // uncompressed true colour
    // Sizes are stored as two bytes, low one first: 1024 becomes 0 and 4. A side above 65535 would
    // not fit.
    out[12] = static_cast<std::uint8_t>(image.Width() & 0xFF);
    out[13] = static_cast<std::uint8_t>(image.Width() >> 8);
    out[14] = static_cast<std::uint8_t>(image.Height() & 0xFF);
    out[15] = static_cast<std::uint8_t>(image.Height() >> 8);
    out[16] = 32;
    out[17] = 0x28; // 8 alpha bits, rows from the top
    for (std::uint32_t p : image.Pixels())
        Put32(out, p);
    return WriteBytes(path, out, error);
}

bool WritePng(const std::string& path, const Canvas& image, std::string* error)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.Pixels().size() * 4);
    // stb wants the bytes as R, G, B, A, so Put32 cannot serve here: 0x80FF0000 becomes FF 00 00
    // 80.
    for (std::uint32_t p : image.Pixels())
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                 static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    if (!stbi_write_png(path.c_str(), image.Width(), image.Height(), 4, rgba.data(), image.Width() * 4)) {
        *error = path + ": cannot write";
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Canvas* image, std::string* error)
{
    // The renderer's pictures go through the game's own decoders.
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile(path);
    if (!decoded) {
        *error = path + ": " + decoded.Reason();
        return false;
    }
    // The caller's canvas is replaced only from here on, so a failed decode leaves it as it was.
    const platform::DecodedImage& picture = decoded.Value();
    *image = Canvas(static_cast<int>(picture.info.width), static_cast<int>(picture.info.height));
    image->Pixels() = platform::ToArgb(picture);
    return true;
}
