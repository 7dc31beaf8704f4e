#pragma once

#include <cstdint>
#include <map>

#include "platform/DeviceTexture.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"
#include "platform/VertexBuffer.h"

namespace platform {

// The device state both backends keep on the CPU, with the values a fresh device starts with.
class RenderDeviceState {
public:
    RenderDeviceState();

    void SetTransform(TransformKind kind, const Matrix& matrix);
    const Matrix& GetTransform(TransformKind kind) const;
    // world * view * projection: object space to clip space.
    Matrix WorldViewProjection() const;

    Viewport viewport;

    void SetRenderState(RenderState state, std::uint32_t value) { renderStates_[state] = value; }
    std::uint32_t GetRenderState(RenderState state) const;
    bool AlphaBlending() const { return GetRenderState(RenderState::AlphaBlendEnable) != 0; }

    const DeviceTexture* texture = nullptr; // stage 0
    Material material;

    const VertexBuffer* streamSource = nullptr;
    std::uint32_t streamOffset = 0;
    std::uint32_t streamStride = 0;
    std::uint32_t fvf = 0;

private:
    Matrix transforms_[3];
    std::map<RenderState, std::uint32_t> renderStates_;
};

// The blend state in force when something was drawn.
struct BlendState {
    bool enabled = false;
    std::uint32_t source = kBlendOne;
    std::uint32_t destination = kBlendZero;
    bool operator==(const BlendState&) const = default;
};

BlendState CurrentBlendState(const RenderDeviceState& state);

// Checks both backends apply to their arguments.
bool ValidTransformKind(TransformKind kind);
bool ValidViewport(const Viewport& viewport, std::uint32_t targetWidth, std::uint32_t targetHeight);
bool ValidIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* indices,
                           std::uint32_t indexCount);
std::uint32_t PrimitiveVertexCount(PrimitiveType type, std::uint32_t primitiveCount);

} // namespace platform
