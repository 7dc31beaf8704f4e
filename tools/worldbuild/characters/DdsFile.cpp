/*
 * Lays the whole texture out in memory, header first and then the pixels in image order, and puts
 * it in place through a temporary file, so a failed write leaves an earlier file at path as it
 * was.
 */
#include "characters/DdsFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

void Put(std::vector<char>& out, std::uint32_t v)
{
    // Lowest byte first whatever the host's byte order: 0x20534444 goes out as 44 44 53 20, the
    // letters "DDS ".
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

bool WriteDdsFile(const std::string& path, const ArgbImage& image, std::string* error)
{
    const auto w = static_cast<std::uint32_t>(image.width), h = static_cast<std::uint32_t>(image.height);
    std::vector<char> out;
    // The magic takes 4 bytes and the header 124; each pixel adds 4.
    out.reserve(128 + image.pixels.size() * 4);
    Put(out, 0x20534444u); // "DDS "
    Put(out, 124);
    Put(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
    Put(out, h);
    Put(out, w);
    Put(out, w * 4);
    Put(out, 0); // depth
    Put(out, 0); // mip levels
    for (int i = 0; i < 11; ++i)
        Put(out, 0);
    Put(out, 32);
    Put(out, 0x41); // RGB with alpha
    Put(out, 0);
    Put(out, 32);
    Put(out, 0x00FF0000u);
    Put(out, 0x0000FF00u);
    Put(out, 0x000000FFu);
    Put(out, 0xFF000000u);
    Put(out, 0x1000); // a texture
    for (int i = 0; i < 4; ++i)
        Put(out, 0);
    for (std::uint32_t p : image.pixels)
        Put(out, p);

    const std::string temporary = path + ".part";
    {
        // The scope closes the stream before the rename below, and the explicit flush brings a
        // late write error, such as a full disk, into the check.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
            if (error) *error = std::string("cannot write: ") + std::strerror(errno);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        if (error) *error = std::string("cannot replace: ") + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
