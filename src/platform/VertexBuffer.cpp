#include "platform/VertexBuffer.h"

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

}  // namespace platform
