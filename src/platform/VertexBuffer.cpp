/*
 * Decodes interleaved vertices from raw bytes: the format bits give the field offsets and the
 * least stride, and the whole range is checked before anything is read.
 */
#include "platform/VertexBuffer.h"

#include <cstring>

#include "platform/Math.h"

namespace platform {

std::uint32_t VertexStride(std::uint32_t fvf)
{
    std::uint32_t stride = 0;
    if (fvf & kFvfXyz) stride += 12;
    if (fvf & kFvfNormal) stride += 12;
    if (fvf & kFvfDiffuse) stride += 4;
    if (fvf & kFvfTex1) stride += 8;
    return stride;
}

bool ReadVertexRange(const std::uint8_t* data, std::size_t byteLength, std::uint32_t offset, std::uint32_t stride,
                     std::uint32_t fvf, std::uint32_t first, std::uint32_t count, VertexRange* out)
{
    std::uint32_t size = VertexStride(fvf);
    if (stride < size || size == 0) return false;
    // Widened to 64 bits so that first + count cannot wrap. With offset 0, stride 16, first 2 and
    // count 4 the end is 96, so a buffer of 96 bytes just passes.
    std::uint64_t end = offset + (static_cast<std::uint64_t>(first) + count) * stride;
    if (count == 0 || end > byteLength) return false;
    // Diffuse sits at byte 12 after a position alone, and at 24 when a normal comes between.
    std::size_t colourOffset = ((fvf & kFvfXyz) ? 12 : 0) + ((fvf & kFvfNormal) ? 12 : 0);
    out->positions.assign(count, Vec3{});
    out->colours.assign(count, 0xFFFFFFFFu);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* vertex = data + offset + static_cast<std::size_t>(first + i) * stride;
        if (fvf & kFvfXyz) std::memcpy(&out->positions[i], vertex, 12);
        if (fvf & kFvfDiffuse) std::memcpy(&out->colours[i], vertex + colourOffset, 4);
    }
    return true;
}

} // namespace platform
