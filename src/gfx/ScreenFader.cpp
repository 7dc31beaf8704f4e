/*
 * Lays a FadeQuad over the whole viewport and draws it with blending while it fades or is still
 * visible. StartFade sets the colour and opacity and then starts the ramp; each Render advances
 * it. The camera transforms are swapped out for the draw and put back afterwards.
 */
#include "gfx/ScreenFader.h"

namespace {

// Clip-space corners far outside the unit square: with identity transforms the strip covers
// the whole viewport at depth 0.
constexpr std::array<float, 12> kCorners = {-30.0f, 50.0f,  0.0f, 30.0f, 50.0f,  0.0f,
                                            -30.0f, -50.0f, 0.0f, 30.0f, -50.0f, 0.0f};

} // namespace

ScreenFader::ScreenFader(platform::RenderDevice* device, std::int32_t, std::int32_t)
    : quad_(std::make_unique<FadeQuad>(device, kCorners)),
      device_(device)
{
    // The quad begins opaque; alpha 0 lets Render skip it until a fade starts.
    quad_->SetColour(0, 0, 0, 0);
}

ScreenFader::~ScreenFader() = default;

void ScreenFader::StartFade(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t startAlpha,
                            FadeDirection direction, std::uint32_t duration)
{
    if (!quad_ || quad_->IsFading()) return;
    // Must come before Fade, which takes its starting alpha from the quad.
    quad_->SetColour(red, green, blue, startAlpha);
    quad_->Fade(duration, red, green, blue, direction);
}

void ScreenFader::ResetFade()
{
    // Stops the ramp only: a half-dark screen stays half dark.
    if (quad_) quad_->ResetFade();
}

bool ScreenFader::IsFading() const
{
    return quad_ && quad_->IsFading();
}

platform::Result ScreenFader::Render()
{
    if (!quad_) return platform::kFail;
    // A finished fade to opaque keeps covering the screen because its alpha is above 0. A running
    // fade is drawn even at alpha 0, since drawing is what advances it.
    if (!device_ || !(quad_->IsFading() || quad_->Alpha() > 0)) return platform::kOk;

    using platform::TransformKind;
    // The corners are already in clip space, so all three transforms must be identity during the
    // draw.
    const platform::Matrix world = device_->GetTransform(TransformKind::World);
    const platform::Matrix view = device_->GetTransform(TransformKind::View);
    const platform::Matrix projection = device_->GetTransform(TransformKind::Projection);
    const platform::Matrix identity = platform::Matrix::Identity();
    device_->SetTransform(TransformKind::World, identity);
    device_->SetTransform(TransformKind::View, identity);
    device_->SetTransform(TransformKind::Projection, identity);

    device_->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    // A texture left bound by an earlier draw must not affect the plain vertex colour.
    device_->SetTexture(0, nullptr);
    quad_->Draw();
    device_->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);

    device_->SetTransform(TransformKind::World, world);
    device_->SetTransform(TransformKind::View, view);
    device_->SetTransform(TransformKind::Projection, projection);
    return platform::kOk;
}
