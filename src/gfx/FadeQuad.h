#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gfx/FadeDirection.h"
#include "platform/Clock.h"
#include "platform/RenderDevice.h"
#include "platform/VertexBuffer.h"

// Four coloured vertices drawn as a triangle strip; its alpha ramps over time on the
// millisecond clock. Fade both starts a fade and advances a running one.
class FadeQuad {
public:
    static constexpr std::uint32_t kVertexFormat = platform::kFvfXyz | platform::kFvfDiffuse;
    static constexpr std::uint32_t kVertexStride = 16;

    // Twelve coordinates: x, y, z of the four vertices in strip order.
    FadeQuad(platform::RenderDevice* device, const std::array<float, 12>& coordinates);
    ~FadeQuad();
    FadeQuad(const FadeQuad&) = delete;
    FadeQuad& operator=(const FadeQuad&) = delete;

    void SetColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha);
    void Fade(std::uint32_t duration, std::int32_t red, std::int32_t green, std::int32_t blue, FadeDirection direction);
    void ResetFade();
    bool IsFading() const { return direction_ != FadeDirection::None; }
    std::int32_t Alpha() const { return alpha_; }
    // The colour written into the vertices, 0 without a vertex buffer.
    std::uint32_t VertexColour() const;
    void Draw();

private:
    platform::RenderDevice* device_;
    std::unique_ptr<platform::VertexBuffer> vertexBuffer_;
    FadeDirection direction_ = FadeDirection::None;
    platform::Milliseconds startTime_ = 0;
    std::uint32_t duration_ = 0;
    std::int32_t alpha_ = 255;
    std::int32_t startAlpha_ = 255;
    std::int32_t red_ = 0, green_ = 0, blue_ = 0;
};
