/*
 * Turns 0xAARRGGBB words into PNG bytes and writes them to disk. EncodePng reorders the words into
 * the byte order stb expects and collects its output in a vector, where empty means failure;
 * WritePngFile turns that, or a file error, into a reason.
 */
#include "platform/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <stb/stb_image_write.h>

namespace platform {
namespace {

// stb may call this many times for one image, so each piece goes after the last.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb,
                                    bool keepAlpha)
{
    std::size_t count = static_cast<std::size_t>(width) * height;
    // The cap on both sides also keeps the row stride below within int: at most 65535 * 4 =
    // 262140.
    if (count == 0 || argb.size() != count || width > 65535 || height > 65535) return {};
    int components = keepAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(count * components);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = bytes.data() + i * components;
        // 0x80FF4020 becomes FF 40 20, then 80 if alpha is kept.
        p[0] = static_cast<std::uint8_t>(argb[i] >> 16);
        p[1] = static_cast<std::uint8_t>(argb[i] >> 8);
        p[2] = static_cast<std::uint8_t>(argb[i]);
        if (keepAlpha) p[3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    std::vector<std::uint8_t> png;
    int ok = stbi_write_png_to_func(&Append, &png, static_cast<int>(width), static_cast<int>(height), components,
                                    bytes.data(), static_cast<int>(width) * components);
    if (!ok) png.clear();
    return png;
}

core::Status WritePngFile(const std::string& path, std::uint32_t width, std::uint32_t height,
                          const std::vector<std::uint32_t>& argb, bool keepAlpha)
{
    // Encoding comes before opening, which truncates, so a refused image leaves an existing file
    // untouched.
    std::vector<std::uint8_t> png = EncodePng(width, height, argb, keepAlpha);
    if (png.empty()) return core::Fail("nothing to encode");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(png.data(), 1, png.size(), file.get()) != png.size())
        return core::Fail(std::string("cannot write: ") + std::strerror(errno));
    // Buffered bytes may reach the disk only at the close, so its result counts too. Releasing
    // first keeps the pointer from closing the file twice.
    if (std::fclose(file.release()) != 0) return core::Fail(std::string("cannot write: ") + std::strerror(errno));
    return {};
}

} // namespace platform
