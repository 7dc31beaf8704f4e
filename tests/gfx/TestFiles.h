#pragma once

// Small image and sound files written by tests, and a scratch directory to run in.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace testfiles {

using Bytes = std::vector<std::uint8_t>;
using PixelFunction = std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)>;

// Appends the low byte first and drops anything above 16 bits, so 0x1234 becomes 34 12.
inline void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline PixelFunction Solid(std::uint32_t argb)
{
    return [argb](std::uint32_t, std::uint32_t) {
        return argb;
    };
}

enum class DdsKind { A8R8G8B8, X8R8G8B8, R8G8B8, Dxt1 };

// An uncompressed (or DXT1, solid black blocks) DDS file, top row first.
inline Bytes MakeDds(std::uint32_t width, std::uint32_t height, DdsKind kind, const PixelFunction& pixel)
{
    Bytes b;
    b.insert(b.end(), {'D', 'D', 'S', ' '});
    const bool dxt = kind == DdsKind::Dxt1;
    const std::uint32_t bits = kind == DdsKind::R8G8B8 ? 24 : 32;
    Put32(b, 124);
    // The last flag says how to read the size field written after the width: total data size for
    // DXT1, bytes per row otherwise.
    Put32(b, 0x1 | 0x2 | 0x4 | 0x1000 | (dxt ? 0x80000 : 0x8));
    Put32(b, height);
    Put32(b, width);
    // DXT1 stores 8 bytes for each 4 by 4 block, rounding partial blocks up: 5 by 5 needs 2 * 2 *
    // 8 = 32 bytes. Uncompressed rows have no padding, so a 3-pixel row takes 12 bytes at 32 bits
    // and 9 at 24.
    Put32(b, dxt ? ((width + 3) / 4) * ((height + 3) / 4) * 8 : width * bits / 8);
    Put32(b, 0); // depth
    Put32(b, 0); // mip levels
    for (int i = 0; i < 11; ++i)
        Put32(b, 0);
    Put32(b, 32);
    if (dxt) {
        Put32(b, 0x4);
        b.insert(b.end(), {'D', 'X', 'T', '1'});
        for (int i = 0; i < 5; ++i)
            Put32(b, 0);
    } else {
        const bool alpha = kind == DdsKind::A8R8G8B8;
        Put32(b, 0x40 | (alpha ? 0x1 : 0));
        Put32(b, 0);
        Put32(b, bits);
        Put32(b, 0x00FF0000);
        Put32(b, 0x0000FF00);
        Put32(b, 0x000000FF);
        Put32(b, alpha ? 0xFF000000 : 0);
    }
    Put32(b, 0x1000);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    if (dxt) {
        // One zeroed 8-byte block per step. The pixel function is not called for DXT1.
        for (std::uint32_t i = 0; i < ((width + 3) / 4) * ((height + 3) / 4); ++i) {
            Put32(b, 0);
            Put32(b, 0);
        }
        return b;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            if (bits == 24) {
                // Blue, green, red: the same order as the 32-bit case, without the top byte.
                b.push_back(static_cast<std::uint8_t>(p));
                b.push_back(static_cast<std::uint8_t>(p >> 8));
                b.push_back(static_cast<std::uint8_t>(p >> 16));
            } else {
                // Clears the unused top byte, so a caller's alpha does not end up in a format that
                // declares none.
                Put32(b, kind == DdsKind::X8R8G8B8 ? (p & 0x00FFFFFF) : p);
            }
        }
    }
    return b;
}

// An uncompressed 32-bit TGA with alpha, stored top row first.
inline Bytes MakeTga32(std::uint32_t width, std::uint32_t height, const PixelFunction& pixel)
{
    Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, width);
    Put16(b, height);
    b.push_back(32);
    b.push_back(0x28); // 8 alpha bits, origin top left
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            Put32(b, pixel(x, y));
    return b;
}

// 16-bit mono PCM at 22050 Hz, `ms` long.
inline Bytes MakeWav(std::uint32_t ms)
{
    const std::uint32_t rate = 22050;
    // Rounds down: 100 ms gives 2205 samples, or 4410 data bytes. The product must fit in 32 bits,
    // which holds up to 194783 ms.
    const std::uint32_t samples = rate * ms / 1000;
    Bytes b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after this field: 36 bytes of remaining headers plus the samples.
    Put32(b, 36 + samples * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, rate);
    Put32(b, rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, samples * 2);
    // A square wave that changes sign every 25 samples, a period of 50 samples or 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i)
        Put16(b, (i / 25) % 2 ? 0x2000 : 0xE000);
    return b;
}

// A fresh directory that is the working directory while the object lives.
// The faces the world builder copies into a world, written into `dir`/fonts for tests whose
// pictures show text.
inline void WriteGameFont(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir / "fonts");
    for (const char* face : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        std::filesystem::copy_file(std::filesystem::path("/usr/share/fonts/truetype/liberation") / face,
                                   dir / "fonts" / face, std::filesystem::copy_options::overwrite_existing);
}

// A fresh directory that is the working directory while the object lives.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/korvath-test-XXXXXX";
        path_ = mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory()
    {
        // Leaves the directory before deleting it. The error code form of remove_all keeps a
        // failed cleanup from throwing out of the destructor.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would restore the working directory and delete the same path a second time.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Lines of captured stderr that name `text`.
// The whole file as bytes in a string; empty when it cannot be read.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of captured stderr that name `text`.
inline int CountLinesContaining(const std::string& captured, const std::string& text)
{
    // Counts lines, not occurrences: a line with the text twice adds one. A last line without a
    // newline is still examined.
    int count = 0;
    std::size_t start = 0;
    while (start < captured.size()) {
        std::size_t end = captured.find('\n', start);
        if (end == std::string::npos) end = captured.size();
        if (captured.substr(start, end - start).find(text) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// Runs `work` while `fifo` (a FIFO that nobody writes) stands where a file is expected; true when
// it came back by itself. A call stuck on the FIFO is let go by a writer that closes at once.
inline bool ReturnsWithoutWaiting(const std::function<void()>& work, const std::filesystem::path& fifo)
{
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
    // A writer let go meets a closed pipe: a failed write, not the end of the test.
    ::signal(SIGPIPE, SIG_IGN);
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int end = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (end >= 0) ::close(end);
    }
    return false;
}

} // namespace testfiles
