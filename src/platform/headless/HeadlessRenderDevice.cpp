/*
 * Keeps the state a renderer would be given and logs draws as records without rasterising them;
 * only clears and surface copies reach pixels. BeginScene opens a scene and empties the log, draws
 * append to it under one running order number, and the log stays readable after EndScene until the
 * next BeginScene. The back buffer has two halves: backBuffer_ is the surface callers hold and
 * compare, while pixels_ takes the contents. Calls that check their arguments do so before
 * changing any state.
 */
#include "platform/headless/HeadlessRenderDevice.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SurfaceCopy.h"
#include "platform/headless/HeadlessFont.h"
#include "platform/headless/HeadlessSprite.h"
#include "platform/headless/HeadlessTexture.h"

namespace platform {
namespace {

constexpr std::uint32_t kBackBufferWidth = 1024;
constexpr std::uint32_t kBackBufferHeight = 768;

} // namespace

// Both halves must have the same size, since copies are checked against backBuffer_ but written to
// pixels_.
HeadlessRenderDevice::HeadlessRenderDevice()
    : backBuffer_(std::make_unique<Surface>(kBackBufferWidth, kBackBufferHeight, PixelFormat::X8R8G8B8,
                                            MemoryPool::Default, Surface::DeviceOnly{})),
      pixels_(kBackBufferWidth, kBackBufferHeight)
{}

HeadlessRenderDevice::~HeadlessRenderDevice() = default;

Result HeadlessRenderDevice::Clear(std::uint32_t argb, float)
{
    // Like a real device, Clear fills the viewport, not the whole buffer.
    const Viewport& v = state_.viewport;
    // A viewport at (100, 50) of 200 by 100 fills {100, 50, 300, 150}. Fill expects an area inside
    // the buffer, which is why SetViewport checks against the buffer's size.
    const auto left = static_cast<std::int32_t>(v.x), top = static_cast<std::int32_t>(v.y);
    pixels_.Fill({left, top, left + static_cast<std::int32_t>(v.width), top + static_cast<std::int32_t>(v.height)},
                 argb);
    // The fill went to pixels_, so the surface that callers hold has to be told separately that
    // its contents changed.
    backBuffer_->MarkChanged();
    ++clears_;
    lastClearColour_ = argb;
    return kOk;
}

Result HeadlessRenderDevice::BeginScene()
{
    // Scenes do not nest. A refused call, including one forced by beginSceneFails_, leaves the log
    // of the last scene as it was.
    if (inScene_ || beginSceneFails_) return kInvalidCall;
    inScene_ = true;
    // Clearing here and not in EndScene leaves a finished scene's draws open to inspection; order
    // numbers start again at 0.
    log_.Clear();
    return kOk;
}

Result HeadlessRenderDevice::EndScene()
{
    if (!inScene_) return kInvalidCall;
    inScene_ = false;
    return kOk;
}

Result HeadlessRenderDevice::Present()
{
    // A present inside a scene is refused and not counted. One that succeeds only counts: queued
    // pixel writes stay, and the next frame draws over them.
    if (inScene_) return kInvalidCall;
    ++presents_;
    return kOk;
}

Result HeadlessRenderDevice::SetTransform(TransformKind kind, const Matrix& matrix)
{
    if (!ValidTransformKind(kind)) return kInvalidCall;
    state_.SetTransform(kind, matrix);
    return kOk;
}

Matrix HeadlessRenderDevice::GetTransform(TransformKind kind) const
{
    // There is no result code to return here, so an invalid kind reads as identity.
    return ValidTransformKind(kind) ? state_.GetTransform(kind) : Matrix::Identity();
}

Result HeadlessRenderDevice::SetViewport(const Viewport& viewport)
{
    // On failure the earlier viewport stays in force, and Clear goes on using it.
    if (!ValidViewport(viewport, kBackBufferWidth, kBackBufferHeight)) return kInvalidCall;
    state_.viewport = viewport;
    return kOk;
}

Viewport HeadlessRenderDevice::GetViewport() const
{
    return state_.viewport;
}

Result HeadlessRenderDevice::SetRenderState(RenderState state, std::uint32_t value)
{
    state_.SetRenderState(state, value);
    return kOk;
}

std::uint32_t HeadlessRenderDevice::GetRenderState(RenderState state) const
{
    return state_.GetRenderState(state);
}

DisplayMode HeadlessRenderDevice::GetDisplayMode() const
{
    return DisplayMode{};
}

Surface* HeadlessRenderDevice::GetBackBuffer()
{
    return backBuffer_.get();
}

std::unique_ptr<Surface> HeadlessRenderDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                                           PixelFormat format, MemoryPool pool)
{
    // A side of 16384 is still accepted and 16385 is not. A format with 0 bytes per pixel has no
    // plain row layout, so it is refused too.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || BytesPerPixel(format) == 0) return nullptr;
    return std::make_unique<Surface>(width, height, format, pool);
}

Result HeadlessRenderDevice::UpdateSurface(const Surface& source, const Rect* sourceRect, Surface& destination,
                                           std::int32_t x, std::int32_t y)
{
    Rect r;
    // On success r holds the rectangle to copy, also when sourceRect is null; both branches below
    // rely on it without checking again. The null reason means the failure text is not wanted.
    Result checked = CheckSurfaceCopy(source, sourceRect, destination, x, y, &r, nullptr);
    if (Failed(checked)) return checked;
    // The back buffer is recognised by its address. Its copy must go to pixels_, because
    // CopySurfacePixels does nothing for a surface without CPU pixels.
    if (&destination == backBuffer_.get()) {
        pixels_.Copy(source, r, x, y);
        destination.MarkChanged();
    } else {
        CopySurfacePixels(source, r, destination, x, y);
    }
    return kOk;
}

std::vector<std::uint32_t> HeadlessRenderDevice::ReadBackBuffer()
{
    // Reading applies the queued writes, so their cost falls here and not on Clear or
    // UpdateSurface.
    return pixels_.ReadArgb();
}

std::unique_ptr<DeviceTexture> HeadlessRenderDevice::CreateTexture(const DecodedImage& image, std::string* error)
{
    std::vector<std::uint32_t> argb = ToArgb(image);
    // A zero width or height gets the same error text as an image that yields no pixels. The
    // caller may pass a null error.
    if (argb.empty() || image.info.width == 0 || image.info.height == 0) {
        if (error) *error = std::string("unsupported pixel format ") + PixelFormatName(image.pixelFormat);
        return nullptr;
    }
    return std::make_unique<HeadlessTexture>(image.info.width, image.info.height, image.info.format, std::move(argb));
}

Result HeadlessRenderDevice::SetTexture(std::uint32_t stage, const DeviceTexture* texture)
{
    if (stage >= 8) return kInvalidCall;
    // Stages 1 to 7 succeed but are not remembered. The stage 0 pointer is not owned and is copied
    // into draw records, so the texture must outlive their use.
    if (stage == 0) state_.texture = texture;
    return kOk;
}

Result HeadlessRenderDevice::SetMaterial(const Material& material)
{
    state_.material = material;
    return kOk;
}

std::unique_ptr<VertexBuffer> HeadlessRenderDevice::CreateVertexBuffer(std::uint32_t byteLength, std::uint32_t fvf)
{
    if (byteLength == 0) return nullptr;
    return std::make_unique<VertexBuffer>(byteLength, fvf);
}

Result HeadlessRenderDevice::SetStreamSource(std::uint32_t stream, const VertexBuffer* buffer, std::uint32_t offset,
                                             std::uint32_t stride)
{
    // Stream 0 is the only one. Offset and stride are taken as they come and checked at draw time
    // by ReadVertexRange. The buffer is not owned and must live as long as it is set; null is
    // accepted and makes DrawPrimitive fail.
    if (stream != 0) return kInvalidCall;
    state_.streamSource = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    return kOk;
}

Result HeadlessRenderDevice::SetFvf(std::uint32_t fvf)
{
    state_.fvf = fvf;
    return kOk;
}

Result HeadlessRenderDevice::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount)
{
    const VertexBuffer* buffer = state_.streamSource;
    if (!inScene_ || !buffer || primitiveCount == 0) return kInvalidCall;
    VertexRange range;
    // The vertices are read before an order number is taken, so a refused draw leaves no gap in
    // the numbering. They are copied, so later writes to the buffer do not reach the record.
    if (!ReadVertexRange(buffer->Data(), buffer->ByteLength(), state_.streamOffset, state_.streamStride, state_.fvf,
                         startVertex, PrimitiveVertexCount(type, primitiveCount), &range))
        return kInvalidCall;
    PrimitiveDrawRecord record;
    record.order = log_.TakeOrder();
    record.type = type;
    record.startVertex = startVertex;
    record.primitiveCount = primitiveCount;
    record.positions = std::move(range.positions);
    record.colours = std::move(range.colours);
    // The matrices are stored by value, which keeps the record as it was drawn when the state
    // changes afterwards.
    record.world = state_.GetTransform(TransformKind::World);
    record.view = state_.GetTransform(TransformKind::View);
    record.projection = state_.GetTransform(TransformKind::Projection);
    record.blend = CurrentBlendState(state_);
    record.texture = state_.texture;
    log_.primitives.push_back(std::move(record));
    return kOk;
}

Result HeadlessRenderDevice::DrawIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount,
                                                  const std::uint32_t* indices, std::uint32_t indexCount)
{
    // The vertex array is read below without further checks, so this test has to come first.
    if (!inScene_ || !ValidIndexedTriangles(vertices, vertexCount, indices, indexCount)) return kInvalidCall;
    MeshDrawRecord record;
    record.order = log_.TakeOrder();
    record.vertexCount = vertexCount;
    record.indexCount = indexCount;
    record.texture = state_.texture;
    record.world = state_.GetTransform(TransformKind::World);
    record.view = state_.GetTransform(TransformKind::View);
    record.projection = state_.GetTransform(TransformKind::Projection);
    record.blend = CurrentBlendState(state_);
    record.positions.reserve(vertexCount);
    // Positions are kept per vertex, not per index: a quad of 4 vertices and 6 indices logs 4
    // positions. Of the indices only the count is kept.
    for (std::uint32_t i = 0; i < vertexCount; ++i)
        record.positions.push_back(vertices[i].position);
    log_.meshes.push_back(std::move(record));
    return kOk;
}

std::unique_ptr<SpriteRenderer> HeadlessRenderDevice::CreateSprite()
{
    return std::make_unique<HeadlessSprite>(this);
}

std::unique_ptr<Font> HeadlessRenderDevice::CreateFont(const FontDescription& description)
{
    // The font keeps this pointer and logs its draws through it, so it must not be used once the
    // device is gone.
    return std::make_unique<HeadlessFont>(this, description);
}

Result HeadlessRenderDevice::SetCursorProperties(std::uint32_t hotSpotX, std::uint32_t hotSpotY, const Surface* image)
{
    if (!image) return kInvalidCall;
    std::vector<std::uint32_t> argb = SurfaceToArgb(*image);
    // Tested before any cursor field changes, so an image that cannot be converted leaves the old
    // cursor whole.
    if (argb.empty()) return kInvalidCall;
    cursor_.hotSpotX = hotSpotX;
    cursor_.hotSpotY = hotSpotY;
    cursor_.width = image->Width();
    cursor_.height = image->Height();
    // The cursor holds its own converted pixels, so the image may change or go away afterwards.
    cursor_.argb = std::move(argb);
    return kOk;
}

void HeadlessRenderDevice::SetCursorPosition(std::int32_t x, std::int32_t y)
{
    // Stored as given, with no clamping to the buffer, and whether the cursor is shown or not.
    cursor_.x = x;
    cursor_.y = y;
}

bool HeadlessRenderDevice::ShowCursor(bool show)
{
    // The earlier state is returned so that a caller can hide the cursor and later put it back as
    // it was.
    bool was = cursor_.shown;
    cursor_.shown = show;
    return was;
}

} // namespace platform
