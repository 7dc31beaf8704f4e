#include "platform/sdl/GlSpriteRenderer.h"

#include "platform/sdl/GlBlend.h"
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
    if (centre) origin = origin - Vec3{centre->x, centre->y, 0.0f};
    const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
    const Vec3 local[4] = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = TransformCoord(origin + local[i], transform_);
        corners[i] = {p.x, p.y};
    }
    ClipMapping mapping = device_->BeginScreenDraw();
    const BlendState blend = CurrentBlendState(device_->State());
    ApplyBlendState(blend);
    device_->Quads().Draw(gl->Id(), gl->Width(), gl->Height(), r, corners, colour, mapping);
    FrameDigest& digest = device_->Digest();
    digest.Add(gl->Version());
    digest.Add(r);
    digest.Add(corners);
    digest.Add(colour);
    digest.Add(device_->State().viewport);
    device_->AddBlend(blend);
    return kOk;
}

Result GlSpriteRenderer::End()
{
    if (!begun_) return kInvalidCall;
    begun_ = false;
    return kOk;
}

} // namespace platform
