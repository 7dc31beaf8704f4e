/*
 * Builds small image and sound files byte by byte and writes them into temporary directories.
 * Put16 and Put32 overwrite bytes that must already exist, while Append32 and AppendPixel make the
 * vector longer. The image builders fill a zeroed header at fixed offsets and then append their
 * data. Pixels come in as ARGB words with the top row first; Tga and Bmp24 walk the rows backwards
 * to store the bottom one first.
 */
#include "Fixtures.h"

#include <unistd.h>
#include <atomic>
#include <cstring>
#include <fstream>

namespace fixtures {

// Low byte first: 0x1234 at 10 puts 0x34 at 10 and 0x12 at 11. Bits above the sixteenth are
// dropped.
void Put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

namespace {

void Append32(Bytes& b, std::uint32_t v)
{
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

// Four bytes of magic and a 124-byte header, with height before width. The pixel format starts at
// 76; its fields from 80 on stay zero for the caller to fill.
Bytes DdsHeader(std::uint32_t width, std::uint32_t height)
{
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    Put32(b, 4, 124);
    Put32(b, 8, 0x1007);
    Put32(b, 12, height);
    Put32(b, 16, width);
    Put32(b, 76, 32);
    return b;
}

// Alpha goes last in either order and is left out at 24 bits. 0x80112233 with bgrOrder at 32 bits
// becomes 33 22 11 80.
void AppendPixel(Bytes& b, std::uint32_t argb, std::uint32_t bits, bool bgrOrder)
{
    std::uint8_t a = argb >> 24, r = argb >> 16, g = argb >> 8, bl = argb & 0xFF;
    if (bgrOrder)
        b.insert(b.end(), {bl, g, r});
    else
        b.insert(b.end(), {r, g, bl});
    if (bits == 32) b.push_back(a);
}

} // namespace

Bytes Dds(std::uint32_t width, std::uint32_t height, std::uint32_t bits, bool alpha, bool bgrOrder,
          const std::vector<std::uint32_t>& argb)
{
    Bytes b = DdsHeader(width, height);
    Put32(b, 80, 0x40 | (alpha ? 0x1 : 0));
    Put32(b, 88, bits);
    // The masks must match the order AppendPixel writes: with blue first, red is the third byte,
    // which a little-endian word holds at 0x00FF0000.
    Put32(b, 92, bgrOrder ? 0x00FF0000 : 0x000000FF);
    Put32(b, 96, 0x0000FF00);
    Put32(b, 100, bgrOrder ? 0x000000FF : 0x00FF0000);
    // Without alpha the fourth byte is still written at 32 bits, but a zero mask says that it
    // carries none.
    Put32(b, 104, alpha ? 0xFF000000 : 0);
    for (std::uint32_t p : argb)
        AppendPixel(b, p, bits, bgrOrder);
    return b;
}

Bytes DdsFourCc(const char code[4], std::uint32_t width, std::uint32_t height, const Bytes& blocks)
{
    Bytes b = DdsHeader(width, height);
    Put32(b, 80, 0x4);
    std::memcpy(b.data() + 84, code, 4);
    b.insert(b.end(), blocks.begin(), blocks.end());
    return b;
}

Bytes Tga(std::uint32_t width, std::uint32_t height, std::uint32_t bits, bool runLength,
          const std::vector<std::uint32_t>& argb)
{
    Bytes b(18, 0);
    b[2] = runLength ? 10 : 2;
    Put16(b, 12, width);
    Put16(b, 14, height);
    b[16] = static_cast<std::uint8_t>(bits);
    b[17] = bits == 32 ? 8 : 0;
    // Tests before it decrements, so the unsigned row runs from height - 1 to 0 and a height of 0
    // gives no rows.
    for (std::uint32_t row = height; row-- > 0;) {
        for (std::uint32_t x = 0; x < width; ++x) {
            if (runLength) b.push_back(0); // a raw packet of one pixel
            AppendPixel(b, argb[row * width + x], bits, true);
        }
    }
    return b;
}

Bytes Bmp24(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
{
    // Rows are padded to a multiple of four bytes: a width of 3 takes 9 bytes and is stored as 12.
    std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, 54 + rowBytes * height);
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, width);
    Put32(b, 22, height);
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    for (std::uint32_t row = height; row-- > 0;) {
        std::size_t start = b.size();
        for (std::uint32_t x = 0; x < width; ++x)
            AppendPixel(b, argb[row * width + x], 24, true);
        b.resize(start + rowBytes, 0);
    }
    return b;
}

Bytes Wav(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits, std::uint32_t frames)
{
    std::uint32_t blockAlign = channels * bits / 8u;
    std::uint32_t dataBytes = frames * blockAlign;
    Bytes b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36.
    Append32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Append32(b, 16);
    // Twenty bytes are in place by now, so the sixteen added here are offsets 20 to 35, which the
    // lines below fill.
    b.resize(b.size() + 16);
    Put16(b, 20, 1);
    Put16(b, 22, channels);
    Put32(b, 24, sampleRate);
    Put32(b, 28, sampleRate * blockAlign);
    Put16(b, 32, blockAlign);
    Put16(b, 34, bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Append32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

Bytes Truncated(Bytes bytes, std::size_t keep)
{
    // A keep beyond the end leaves the bytes as they are instead of padding them.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

TempDir::TempDir()
{
    // The process id separates test processes running side by side, and the counter separates
    // directories within one process.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("korvath-platform-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
}

TempDir::~TempDir()
{
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const
{
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace fixtures
