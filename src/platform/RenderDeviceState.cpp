#include "platform/RenderDeviceState.h"

namespace platform {

RenderDeviceState::RenderDeviceState()
{
    for (Matrix& m : transforms_) m = Matrix::Identity();
    // A fresh device lights its vertices, blends nothing and tests depth (it has a depth buffer).
    renderStates_ = {
        {RenderState::Lighting, 1},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::SrcBlend, kBlendOne},
        {RenderState::DestBlend, kBlendZero},
        {RenderState::MultisampleAntialias, 1},
        {RenderState::ZEnable, 1},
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
    return GetTransform(TransformKind::World) * GetTransform(TransformKind::View) *
           GetTransform(TransformKind::Projection);
}

std::uint32_t RenderDeviceState::GetRenderState(RenderState state) const
{
    auto it = renderStates_.find(state);
    return it == renderStates_.end() ? 0 : it->second;
}

BlendState CurrentBlendState(const RenderDeviceState& state)
{
    return {state.AlphaBlending(), state.GetRenderState(RenderState::SrcBlend),
            state.GetRenderState(RenderState::DestBlend)};
}

}  // namespace platform
