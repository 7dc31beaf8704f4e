#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace platform {

// Flexible vertex format bits, as the fade quad and meshes describe their vertices.
inline constexpr std::uint32_t kFvfXyz = 0x002;
inline constexpr std::uint32_t kFvfNormal = 0x010;
inline constexpr std::uint32_t kFvfDiffuse = 0x040;
inline constexpr std::uint32_t kFvfTex1 = 0x100;

// Bytes per vertex of a format made of the bits above (in this order: position, normal,
// diffuse, one texture coordinate pair).
std::uint32_t VertexStride(std::uint32_t fvf);

// The positions and diffuse colours of `count` vertices from `first` on, laid out as `fvf` with
// `stride` bytes each from byte `offset`. False (nothing read) when they do not all fit, or the
// stride is smaller than the format. Missing parts read as zero position / opaque white.
struct VertexRange {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> colours;
};
bool ReadVertexRange(const std::uint8_t* data, std::size_t byteLength, std::uint32_t offset, std::uint32_t stride,
                     std::uint32_t fvf, std::uint32_t first, std::uint32_t count, VertexRange* out);

// CPU-side vertex storage; the device uploads it when drawn after a change.
class VertexBuffer {
public:
    VertexBuffer(std::uint32_t byteLength, std::uint32_t fvf)
        : bytes_(byteLength),
          fvf_(fvf)
    {}
    std::uint32_t Fvf() const { return fvf_; }
    std::uint32_t ByteLength() const { return static_cast<std::uint32_t>(bytes_.size()); }
    // Lock/Unlock in the usual sense: Unlock marks the contents changed.
    std::uint8_t* Lock() { return bytes_.data(); }
    void Unlock() { ++version_; }
    const std::uint8_t* Data() const { return bytes_.data(); }
    std::uint64_t Version() const { return version_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t fvf_;
    std::uint64_t version_ = 0;
};

} // namespace platform
