#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Flexible vertex format bits, as the fade quad and meshes describe their vertices.
inline constexpr std::uint32_t kFvfXyz = 0x002;
inline constexpr std::uint32_t kFvfNormal = 0x010;
inline constexpr std::uint32_t kFvfDiffuse = 0x040;
inline constexpr std::uint32_t kFvfTex1 = 0x100;

// Bytes per vertex of a format made of the bits above (in this order: position, normal,
// diffuse, one texture coordinate pair).
std::uint32_t VertexStride(std::uint32_t fvf);

// CPU-side vertex storage; the device uploads it when drawn after a change.
class VertexBuffer {
public:
    VertexBuffer(std::uint32_t byteLength, std::uint32_t fvf) : bytes_(byteLength), fvf_(fvf) {}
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

}  // namespace platform
