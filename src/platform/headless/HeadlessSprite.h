#pragma once

#include "platform/SpriteRenderer.h"

namespace platform {

class HeadlessRenderDevice;

// Logs each sprite draw on its device with the transform and the device's blend state.
class HeadlessSprite final : public SpriteRenderer {
public:
    explicit HeadlessSprite(HeadlessRenderDevice* device)
        : device_(device)
    {}
    Result Begin(std::uint32_t flags) override;
    Result SetTransform(const Matrix& transform) override;
    Result Draw(const DeviceTexture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                std::uint32_t colour) override;
    Result End() override;

private:
    HeadlessRenderDevice* device_;
    Matrix transform_ = Matrix::Identity();
    bool begun_ = false;
};

} // namespace platform
