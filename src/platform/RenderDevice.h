#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceTexture.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/Result.h"
#include "platform/SpriteRenderer.h"
#include "platform/Surface.h"
#include "platform/VertexBuffer.h"

namespace platform {

enum class TransformKind { World = 0, View = 1, Projection = 2 };

// Names one content of a mesh's vertex and index arrays among every mesh's: a new one for each
// change (a character skinned into a new pose), never 0.
inline std::uint64_t NewVertexGeneration()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

enum class RenderState {
    Lighting,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    MultisampleAntialias,
    ZEnable,
    // 0xAARRGGBB that multiplies the texture of indexed triangles (meshes): the light a
    // character stands in. White leaves the texture as it is.
    TextureFactor,
};

// Blend factors for SrcBlend / DestBlend.
inline constexpr std::uint32_t kBlendZero = 1;
inline constexpr std::uint32_t kBlendOne = 2;
inline constexpr std::uint32_t kBlendSrcAlpha = 5;
inline constexpr std::uint32_t kBlendInvSrcAlpha = 6;

enum class PrimitiveType { TriangleList = 4, TriangleStrip = 5 };

struct ColourValue {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Material {
    ColourValue diffuse, ambient, specular, emissive;
    float power = 0;
};

// The vertex layout of skinned meshes: position, normal, one texture coordinate pair.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
};

struct DisplayMode {
    std::uint32_t width = 1024, height = 768, refreshRate = 60;
    PixelFormat format = PixelFormat::X8R8G8B8;
};

// The 3D device every part of the game draws through. Transforms, viewport and render states
// are kept on the CPU and can be read back. The back buffer is 1024x768 X8R8G8B8.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual Result Clear(std::uint32_t argb, float depth) = 0;
    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    // Shows the back buffer (with the hardware cursor on top); waits for vsync where there is one.
    virtual Result Present() = 0;

    virtual Result SetTransform(TransformKind kind, const Matrix& matrix) = 0;
    virtual Matrix GetTransform(TransformKind kind) const = 0;
    virtual Result SetViewport(const Viewport& viewport) = 0;
    virtual Viewport GetViewport() const = 0;
    virtual Result SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual std::uint32_t GetRenderState(RenderState state) const = 0;
    virtual DisplayMode GetDisplayMode() const = 0;
    // True where the processor draws every pixel (no graphics card behind the GL).
    virtual bool IsSoftwareRenderer() const { return false; }

    // Surfaces. The back buffer belongs to the device and lives as long as it does.
    virtual Surface* GetBackBuffer() = 0;
    virtual std::unique_ptr<Surface> CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                                 PixelFormat format, MemoryPool pool) = 0;
    // Copies pixels without blending or scaling. Fails (copying nothing) unless the source is
    // a system-memory surface, the destination a Default-pool surface, both of the same format,
    // and the rectangle lies inside both.
    virtual Result UpdateSurface(const Surface& source, const Rect* sourceRect, Surface& destination, std::int32_t x,
                                 std::int32_t y) = 0;
    // Reads the back buffer as 0xAARRGGBB words, top row first (for screenshots and tests);
    // alpha reads as 0xFF, the back buffer having none.
    virtual std::vector<std::uint32_t> ReadBackBuffer() = 0;

    // Textures at the image's exact size; null on failure (with `error` saying why).
    virtual std::unique_ptr<DeviceTexture> CreateTexture(const DecodedImage& image, std::string* error) = 0;
    virtual Result SetTexture(std::uint32_t stage, const DeviceTexture* texture) = 0;
    virtual Result SetMaterial(const Material& material) = 0;

    // The fixed-function path the fade quad uses: a vertex buffer and a primitive draw.
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::uint32_t byteLength, std::uint32_t fvf) = 0;
    virtual Result SetStreamSource(std::uint32_t stream, const VertexBuffer* buffer, std::uint32_t offset,
                                   std::uint32_t stride) = 0;
    virtual Result SetFvf(std::uint32_t fvf) = 0;
    virtual Result DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount) = 0;

    // Indexed triangles with the current transforms, texture (stage 0), material and states.
    // Lighting is off in this game: the colour is the texture's (or white without one) times
    // the TextureFactor state.
    virtual Result DrawIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount,
                                        const std::uint32_t* indices, std::uint32_t indexCount) = 0;
    // Names the contents of the arrays the next DrawIndexedTriangles is given (a generation from
    // NewVertexGeneration): a draw with an earlier draw's generation promises the same vertices
    // and indices at the same addresses, so a device that compares frames need not read them.
    // Holds for that one draw; without it the device reads the arrays.
    virtual void SetVertexGeneration(std::uint64_t generation) { (void)generation; }

    virtual std::unique_ptr<SpriteRenderer> CreateSprite() = 0;
    virtual std::unique_ptr<Font> CreateFont(const FontDescription& description) = 0;

    // The hardware cursor: an image (copied from the surface) with its hot spot, drawn last
    // at Present at the cursor position while shown.
    virtual Result SetCursorProperties(std::uint32_t hotSpotX, std::uint32_t hotSpotY, const Surface* image) = 0;
    virtual void SetCursorPosition(std::int32_t x, std::int32_t y) = 0;
    // Returns whether the cursor was shown before.
    virtual bool ShowCursor(bool show) = 0;
};

} // namespace platform
