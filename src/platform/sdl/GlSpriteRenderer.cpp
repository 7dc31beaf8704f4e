/*
 * Turns each sprite into four transformed corners and passes them to the device's DrawQuad. Draw
 * is accepted only between Begin and End while the device is in a scene. The transform carries
 * over from one Begin to the next until SetTransform replaces it.
 */
#include "platform/sdl/GlSpriteRenderer.h"

#include <array>

#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/GlTexture.h"

namespace platform {

Result GlSpriteRenderer::Begin(std::uint32_t)
{
    if (begun_) return kInvalidCall;
    begun_ = true;
    return kOk;
}

Result GlSpriteRenderer::SetTransform(const Matrix& transform)
{
    transform_ = transform;
    return kOk;
}

Result GlSpriteRenderer::Draw(const DeviceTexture* texture, const Rect* source, const Vec3* centre,
                              const Vec3* position, std::uint32_t colour)
{
    auto* gl = dynamic_cast<const GlTexture*>(texture);
    if (!begun_ || !gl || !device_->InScene()) return kInvalidCall;
    Rect r =
        source ? *source : Rect{0, 0, static_cast<std::int32_t>(gl->Width()), static_cast<std::int32_t>(gl->Height())};
    if (r.Width() <= 0 || r.Height() <= 0) return kInvalidCall;
    Vec3 origin{position ? position->x : 0.0f, position ? position->y : 0.0f, 0.0f};
    // The centre is taken off before the transform: position (100, 50) with centre (16, 16) puts
    // the top left at (84, 34), and the transform then acts on that.
    if (centre) origin = origin - Vec3{centre->x, centre->y, 0.0f};
    const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
    const Vec3 local[4] = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0}};
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        Vec3 p = TransformCoord(origin + local[i], transform_);
        corners[i] = {p.x, p.y};
    }
    // Blending is read from the device at each draw, so a render state changed between two sprites
    // affects the second.
    device_->DrawQuad(*gl, r, corners, colour, CurrentBlendState(device_->State()), nullptr);
    return kOk;
}

Result GlSpriteRenderer::End()
{
    if (!begun_) return kInvalidCall;
    begun_ = false;
    return kOk;
}

} // namespace platform
