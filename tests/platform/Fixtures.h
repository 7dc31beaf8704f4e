#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Small files made in code for the platform tests.
namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Uncompressed DDS: 32 bits (with or without alpha) or 24; bgrOrder false stores red first.
Bytes Dds(std::uint32_t width, std::uint32_t height, std::uint32_t bits, bool alpha, bool bgrOrder,
          const std::vector<std::uint32_t>& argb);
// DDS with a four-character code and raw block data.
Bytes DdsFourCc(const char code[4], std::uint32_t width, std::uint32_t height, const Bytes& blocks);
// Uncompressed or run-length TGA, 24 or 32 bits, stored bottom row first.
Bytes Tga(std::uint32_t width, std::uint32_t height, std::uint32_t bits, bool runLength,
          const std::vector<std::uint32_t>& argb);
// 24-bit bottom-up BMP.
Bytes Bmp24(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb);
// PCM WAV of silence.
Bytes Wav(std::uint32_t sampleRate, std::uint16_t channels, std::uint16_t bits, std::uint32_t frames);

Bytes Truncated(Bytes bytes, std::size_t keep);
// Little-endian values written over a file's bytes.
void Put16(Bytes& b, std::size_t at, std::uint32_t v);
void Put32(Bytes& b, std::size_t at, std::uint32_t v);

// A fresh directory per test under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string Write(const std::string& name, const Bytes& bytes) const;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

} // namespace fixtures
