#pragma once

#include "platform/SpriteRenderer.h"

namespace platform {

class GlRenderDevice;

// Textured quads in back-buffer pixels: each texel of the source rectangle covers one pixel
// before the sprite transform. Blends as the device's render states say.
class GlSpriteRenderer final : public SpriteRenderer {
public:
    explicit GlSpriteRenderer(GlRenderDevice* device)
        : device_(device)
    {}
    Result Begin(std::uint32_t flags) override;
    Result SetTransform(const Matrix& transform) override;
    Result Draw(const DeviceTexture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                std::uint32_t colour) override;
    Result End() override;

private:
    GlRenderDevice* device_;
    Matrix transform_ = Matrix::Identity();
    bool begun_ = false;
};

} // namespace platform
