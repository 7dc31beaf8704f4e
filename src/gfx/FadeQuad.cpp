/*
 * Covers an area with one flat colour whose alpha can ramp over time. The colour lives in the four
 * vertices, and each change rewrites it there through SetColour. A first call to Fade stores the
 * target and the start time; after that, Draw advances the ramp by the clock before it draws, so
 * the fade's speed doesn't depend on the frame rate. Without a device or vertex buffer nothing is
 * drawn.
 */
#include "gfx/FadeQuad.h"

#include <cstring>

namespace {

struct FadeVertex {
    float x, y, z;
    std::uint32_t colour;
};
// Three floats and the colour make 12 + 4 = 16 bytes; vertices are copied and addressed by this
// stride, so padding would misplace them.
static_assert(sizeof(FadeVertex) == FadeQuad::kVertexStride);

constexpr std::uint32_t kVertexCount = 4;

// Keeps the low 8 bits of each channel without clamping: 255 stays 255, but 256 becomes 0.
std::uint32_t PackColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha)
{
    auto low8 = [](std::int32_t v) {
        return static_cast<std::uint32_t>(v) & 0xFFu;
    };
    return low8(alpha) << 24 | low8(red) << 16 | low8(green) << 8 | low8(blue);
}

} // namespace

// Starts opaque black, in step with alpha_'s initial 255.
FadeQuad::FadeQuad(platform::RenderDevice* device, const std::array<float, 12>& coordinates)
    : device_(device)
{
    if (!device_) return;
    vertexBuffer_ = device_->CreateVertexBuffer(kVertexCount * kVertexStride, kVertexFormat);
    if (!vertexBuffer_) return;
    FadeVertex vertices[kVertexCount];
    for (std::uint32_t i = 0; i < kVertexCount; ++i)
        vertices[i] = {coordinates[i * 3], coordinates[i * 3 + 1], coordinates[i * 3 + 2], PackColour(0, 0, 0, 255)};
    std::memcpy(vertexBuffer_->Lock(), vertices, sizeof(vertices));
    vertexBuffer_->Unlock();
}

FadeQuad::~FadeQuad() = default;

// Without a buffer it returns before alpha_ is stored, so Alpha() keeps its old value.
void FadeQuad::SetColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha)
{
    if (!vertexBuffer_) return;
    const std::uint32_t colour = PackColour(red, green, blue, alpha);
    std::uint8_t* bytes = vertexBuffer_->Lock();
    for (std::uint32_t i = 0; i < kVertexCount; ++i)
        std::memcpy(bytes + i * kVertexStride + offsetof(FadeVertex, colour), &colour, sizeof(colour));
    vertexBuffer_->Unlock();
    alpha_ = alpha;
}

// Reading the first vertex is enough, since all four are given the same colour.
std::uint32_t FadeQuad::VertexColour() const
{
    if (!vertexBuffer_) return 0;
    std::uint32_t colour = 0;
    std::memcpy(&colour, vertexBuffer_->Data() + offsetof(FadeVertex, colour), sizeof(colour));
    return colour;
}

// While a fade runs, the arguments are ignored: another fade can only start once this one ends or
// ResetFade is called.
void FadeQuad::Fade(std::uint32_t duration, std::int32_t red, std::int32_t green, std::int32_t blue,
                    FadeDirection direction)
{
    if (direction_ == FadeDirection::None) {
        if ((direction == FadeDirection::ToOpaque && alpha_ > 254) ||
            (direction == FadeDirection::ToClear && alpha_ < 1))
            return;
        red_ = red;
        green_ = green;
        blue_ = blue;
        direction_ = direction;
        duration_ = duration;
        startTime_ = platform::NowMs();
        // Ramping from the present alpha avoids a jump when the last fade was cut short.
        startAlpha_ = alpha_;
        return;
    }

    const platform::Milliseconds elapsed = platform::NowMs() - startTime_;
    // A duration of 0 counts as finished, which also avoids the division.
    const float progress = duration_ == 0 ? 1.0f : static_cast<float>(elapsed) / static_cast<float>(duration_);
    if (progress >= 1.0f) {
        // Sets the exact end value, and before ResetFade, which clears the direction read here.
        SetColour(red_, green_, blue_, direction_ == FadeDirection::ToOpaque ? 255 : 0);
        ResetFade();
        return;
    }
    const float start = static_cast<float>(startAlpha_);
    // ToClear from 255, a quarter of the way: 255 - 0.25 * 255 = 191.25, cut to 191.
    const float alpha =
        direction_ == FadeDirection::ToOpaque ? start + progress * (255.0f - start) : start - progress * start;
    SetColour(red_, green_, blue_, static_cast<std::int32_t>(alpha));
}

// Leaves the vertices and alpha_ alone, so the quad stays at the shade it had reached.
void FadeQuad::ResetFade()
{
    direction_ = FadeDirection::None;
    startTime_ = 0;
    duration_ = 0;
    startAlpha_ = 0;
}

void FadeQuad::Draw()
{
    if (!device_) return;
    if (IsFading()) Fade(duration_, red_, green_, blue_, direction_);
    if (!vertexBuffer_) return;
    device_->SetStreamSource(0, vertexBuffer_.get(), 0, kVertexStride);
    device_->SetFvf(kVertexFormat);
    device_->DrawPrimitive(platform::PrimitiveType::TriangleStrip, 0, 2);
}
