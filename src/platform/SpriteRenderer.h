#pragma once

#include <cstdint>

#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/Result.h"

namespace platform {

class DeviceTexture;

// Draws textured screen-space quads. The quad of a texture covers its pixels one to one
// before the transform; the transform maps image pixels to screen pixels. Uses the device's
// current blend state; colour modulates the texture (0xFFFFFFFF leaves it unchanged).
class SpriteRenderer {
public:
    virtual ~SpriteRenderer() = default;
    virtual Result Begin(std::uint32_t flags) = 0;
    virtual Result SetTransform(const Matrix& transform) = 0;
    // source: part of the texture (null: all); centre: the image point placed at `position`
    // (null: top left); position: added before the transform (null: none).
    virtual Result Draw(const DeviceTexture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                        std::uint32_t colour) = 0;
    virtual Result End() = 0;
};

} // namespace platform
