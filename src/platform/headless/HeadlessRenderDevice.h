#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"
#include "platform/RenderDeviceState.h"
#include "platform/headless/DeferredBackBuffer.h"
#include "platform/headless/DrawLog.h"

namespace platform {

// The hardware cursor as the device last received it.
struct CursorState {
    std::uint32_t hotSpotX = 0, hotSpotY = 0;
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb; // the image, 0xAARRGGBB, top row first; empty before the first
    std::int32_t x = 0, y = 0;
    bool shown = false;
};

// A render device without a window: it keeps every piece of state, copies surfaces into a
// CPU back buffer (Clear fills it; both are applied only when the pixels are read) and logs
// each draw instead of drawing it. As on the sdl backend, the back buffer surface has no CPU
// pixels of its own: read it with ReadBackBuffer. As on a real
// device, draws outside BeginScene/EndScene fail and are not logged.
class HeadlessRenderDevice final : public RenderDevice {
public:
    HeadlessRenderDevice();
    ~HeadlessRenderDevice() override;

    Result Clear(std::uint32_t argb, float depth) override;
    Result BeginScene() override;
    Result EndScene() override;
    Result Present() override;

    Result SetTransform(TransformKind kind, const Matrix& matrix) override;
    Matrix GetTransform(TransformKind kind) const override;
    Result SetViewport(const Viewport& viewport) override;
    Viewport GetViewport() const override;
    Result SetRenderState(RenderState state, std::uint32_t value) override;
    std::uint32_t GetRenderState(RenderState state) const override;
    DisplayMode GetDisplayMode() const override;

    Surface* GetBackBuffer() override;
    std::unique_ptr<Surface> CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, PixelFormat format,
                                                         MemoryPool pool) override;
    Result UpdateSurface(const Surface& source, const Rect* sourceRect, Surface& destination, std::int32_t x,
                         std::int32_t y) override;
    std::vector<std::uint32_t> ReadBackBuffer() override;

    std::unique_ptr<DeviceTexture> CreateTexture(const DecodedImage& image, std::string* error) override;
    Result SetTexture(std::uint32_t stage, const DeviceTexture* texture) override;
    Result SetMaterial(const Material& material) override;

    std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::uint32_t byteLength, std::uint32_t fvf) override;
    Result SetStreamSource(std::uint32_t stream, const VertexBuffer* buffer, std::uint32_t offset,
                           std::uint32_t stride) override;
    Result SetFvf(std::uint32_t fvf) override;
    Result DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount) override;
    Result DrawIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* indices,
                                std::uint32_t indexCount) override;

    std::unique_ptr<SpriteRenderer> CreateSprite() override;
    std::unique_ptr<Font> CreateFont(const FontDescription& description) override;

    Result SetCursorProperties(std::uint32_t hotSpotX, std::uint32_t hotSpotY, const Surface* image) override;
    void SetCursorPosition(std::int32_t x, std::int32_t y) override;
    bool ShowCursor(bool show) override;

    // For tests and for the headless sprite and font.
    const RenderDeviceState& State() const { return state_; }
    const Material& GetMaterial() const { return state_.material; }
    const DeviceTexture* GetTexture() const { return state_.texture; }
    const CursorState& Cursor() const { return cursor_; }
    const DrawLog& Draws() const { return log_; }
    DrawLog& MutableDraws() { return log_; }
    void ClearDrawLog() { log_.Clear(); }
    bool InScene() const { return inScene_; }
    std::uint32_t PresentCount() const { return presents_; }
    std::uint32_t ClearCount() const { return clears_; }
    std::uint32_t LastClearColour() const { return lastClearColour_; }
    // While set, BeginScene fails (a lost device).
    void SetBeginSceneFails(bool fails) { beginSceneFails_ = fails; }

private:
    RenderDeviceState state_;
    std::unique_ptr<Surface> backBuffer_;
    DeferredBackBuffer pixels_;
    CursorState cursor_;
    DrawLog log_;
    bool inScene_ = false;
    bool beginSceneFails_ = false;
    std::uint32_t presents_ = 0;
    std::uint32_t clears_ = 0;
    std::uint32_t lastClearColour_ = 0;
};

} // namespace platform
