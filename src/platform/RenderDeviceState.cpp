/*
 * Stores transforms and render states on the CPU so that a draw can read back what was last set,
 * and holds argument checks that work without a device. The setters test nothing themselves: a
 * transform kind is used directly as an array index, so ValidTransformKind has to pass before a
 * kind from outside reaches them.
 */
#include "platform/RenderDeviceState.h"

#include <algorithm>

namespace platform {

RenderDeviceState::RenderDeviceState()
{
    for (Matrix& m : transforms_)
        m = Matrix::Identity();
    // A fresh device lights its vertices, blends nothing and tests depth (it has a depth buffer).
    renderStates_ = {
        {RenderState::Lighting, 1},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::SrcBlend, kBlendOne},
        {RenderState::DestBlend, kBlendZero},
        {RenderState::MultisampleAntialias, 1},
        {RenderState::ZEnable, 1},
        {RenderState::TextureFactor, 0xFFFFFFFFu},
    };
}

void RenderDeviceState::SetTransform(TransformKind kind, const Matrix& matrix)
{
    transforms_[static_cast<int>(kind)] = matrix;
}

const Matrix& RenderDeviceState::GetTransform(TransformKind kind) const
{
    return transforms_[static_cast<int>(kind)];
}

Matrix RenderDeviceState::WorldViewProjection() const
{
    // Vectors are rows here, so the leftmost matrix applies first; another order would give a
    // different transform.
    return GetTransform(TransformKind::World) * GetTransform(TransformKind::View) *
           GetTransform(TransformKind::Projection);
}

std::uint32_t RenderDeviceState::GetRenderState(RenderState state) const
{
    // Looks up without inserting, which keeps the method const; a state that has no entry reads as
    // 0.
    auto it = renderStates_.find(state);
    return it == renderStates_.end() ? 0 : it->second;
}

BlendState CurrentBlendState(const RenderDeviceState& state)
{
    return {state.AlphaBlending(), state.GetRenderState(RenderState::SrcBlend),
            state.GetRenderState(RenderState::DestBlend)};
}

bool ValidTransformKind(TransformKind kind)
{
    return kind == TransformKind::World || kind == TransformKind::View || kind == TransformKind::Projection;
}

bool ValidViewport(const Viewport& v, std::uint32_t targetWidth, std::uint32_t targetHeight)
{
    // The x and y tests come first so that the unsigned subtractions cannot wrap: x 1000 on a 1024
    // target leaves room for a width of 24 at most.
    return v.width > 0 && v.height > 0 && v.x < targetWidth && v.y < targetHeight && v.width <= targetWidth - v.x &&
           v.height <= targetHeight - v.y && v.minZ >= 0.0f && v.maxZ <= 1.0f && v.minZ <= v.maxZ;
}

bool ValidIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* indices,
                           std::uint32_t indexCount)
{
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0 || indexCount % 3 != 0) return false;
    // With 4 vertices, index 3 passes and index 4 is refused, since it would read past the vertex
    // array.
    return std::none_of(indices, indices + indexCount, [&](std::uint32_t i) { return i >= vertexCount; });
}

std::uint32_t PrimitiveVertexCount(PrimitiveType type, std::uint32_t primitiveCount)
{
    // Each strip triangle after the first reuses two vertices: 2 triangles take 4 vertices as a
    // strip, 6 as a list.
    return type == PrimitiveType::TriangleStrip ? primitiveCount + 2 : primitiveCount * 3;
}

} // namespace platform
