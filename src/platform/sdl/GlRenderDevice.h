#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/DrawDigest.h"
#include "platform/DrawList.h"
#include "platform/RenderDevice.h"
#include "platform/RenderDeviceState.h"
#include "platform/sdl/GlBackBuffer.h"
#include "platform/sdl/GlContextLink.h"
#include "platform/sdl/GlMeshLayer.h"
#include "platform/sdl/GlMeshRenderer.h"
#include "platform/sdl/GlScreenQuads.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/GlxSubBufferCopy.h"

struct SDL_Window;

namespace platform {

class FramePacer;

// The render device on OpenGL 3.3 core: everything is drawn into the off-screen back buffer,
// which Present scales into the window with the hardware cursor on top. Draws are kept until
// the frame is presented or read back; then only the pixels where they differ from the last
// frame's are drawn again, and on a software GL under X11 only the window pixels they reach
// are copied there. Needs the window's GL context current on the calling thread.
class GlRenderDevice final : public RenderDevice {
public:
    // The reason when the GL objects cannot be made. `vsync`: frames are held to the display's
    // rate, by the swap or else by sleeping.
    static core::Outcome<std::unique_ptr<GlRenderDevice>> Create(SDL_Window* window, bool vsync);
    ~GlRenderDevice() override;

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
    bool IsSoftwareRenderer() const override { return softwareRenderer_; }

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
    void SetVertexGeneration(std::uint64_t generation) override { vertexGeneration_ = generation; }

    std::unique_ptr<SpriteRenderer> CreateSprite() override;
    std::unique_ptr<Font> CreateFont(const FontDescription& description) override;

    Result SetCursorProperties(std::uint32_t hotSpotX, std::uint32_t hotSpotY, const Surface* image) override;
    void SetCursorPosition(std::int32_t x, std::int32_t y) override;
    bool ShowCursor(bool show) override;

    // For the sprite and font of this device.
    bool InScene() const { return inScene_; }
    const RenderDeviceState& State() const { return state_; }
    // A textured quad in back-buffer pixels under the current viewport, kept to `clip` if given.
    // corners: top left, top right, bottom left, bottom right of `source`.
    void DrawQuad(const GlTexture& texture, const Rect& source, const std::array<Vec2, 4>& corners,
                  std::uint32_t colour, const BlendState& blend, const Rect* clip);
    std::shared_ptr<GlContextLink> Context() const { return context_; }
    // Tells the device's objects that the GL context is gone (before it is destroyed).
    void ContextLost() { context_->alive = false; }
    // The window's pixels were lost or moved (exposed, resized): the next present is shown
    // even if the frame is unchanged.
    void MarkWindowStale() { windowStale_ = true; }
    // Presents that reached the window; a frame just like the one shown is left out.
    std::uint64_t ShownFrames() const { return shownFrames_; }
    // The window pixels the last present copied there (top left origin): the whole window
    // after a swap, none when the frame was not shown.
    Rect LastShown() const { return lastShown_; }
    // The rectangle holding the back-buffer pixels the last present drew again (empty when
    // nothing changed), and how many pixels they were (they come in a few rectangles apart).
    Rect LastRedraw() const { return lastRedraw_; }
    std::uint64_t LastRedrawnPixels() const { return lastRedrawnPixels_; }

private:
    explicit GlRenderDevice(SDL_Window* window);
    // The cursor's corners in the window; false when no cursor is shown.
    bool CursorCorners(int windowWidth, int windowHeight, std::array<Vec2, 4>* corners) const;
    Rect CursorPixels(int windowWidth, int windowHeight) const;
    void DrawCursor(int windowWidth, int windowHeight);
    void FlushMeshLayer();
    // The window pixels this frame must show, as rectangles: none when it repeats the one
    // shown, the whole window when it must be shown whole or can only be swapped whole.
    // `tint`: the fade laid over the picture (0: none).
    std::vector<Rect> ShownParts(const std::vector<Rect>& redraws, std::uint32_t tint, int windowWidth,
                                 int windowHeight);
    // Blends the colour by its alpha over the window pixels of the back buffer in `part`.
    void DrawTint(std::uint32_t argb, int windowWidth, int windowHeight, const Rect& part);
    // A mesh's vertices and indices, kept from its draw until it runs.
    struct MeshData {
        std::vector<GlVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    // A MeshData no draw holds: a walking character's few hundred kilobytes are not allocated
    // (and faulted in) afresh every frame.
    std::shared_ptr<MeshData> FreeMeshData();
    // The colour of a draw that blends one colour over the whole screen (a fade), if it is one.
    std::optional<std::uint32_t> WholeScreenTint(const MeshData& mesh, const GlDrawSetup& setup) const;
    // Where a mesh lands on screen, for a vertex generation: a character that keeps his pose
    // keeps his bounds without his vertices being projected again.
    struct KnownBounds {
        std::uint64_t generation = 0;
        Matrix matrix;
        Viewport viewport;
        Rect bounds;
    };
    // `generation`: the caller's name for the arrays' contents, `indices` where its indices
    // are (a mesh's subsets share the generation); 0 when unknown: the arrays are then read.
    void DrawMesh(GLenum mode, std::shared_ptr<MeshData> mesh, const GlDrawSetup& setup, const GlTexture* texture,
                  std::uint64_t generation = 0, const std::uint32_t* indices = nullptr);
    Rect MeshBounds(const MeshData& mesh, const Matrix& matrix, const Viewport& viewport, std::uint64_t generation);
    void Record(const Rect& bounds, DrawDigest& digest, DrawList::Run run);
    // Runs the draws kept so far where they reach each of `clips`.
    void RunDraws(const std::vector<Rect>& clips);

    SDL_Window* window_;
    std::shared_ptr<GlContextLink> context_ = std::make_shared<GlContextLink>();
    RenderDeviceState state_;
    GlBackBuffer backBuffer_;
    Surface backBufferSurface_;
    GlScreenQuads quads_;
    GlMeshRenderer meshes_;
    GlMeshLayer meshLayer_;
    bool inScene_ = false;

    std::unique_ptr<GlTexture> cursorImage_;
    std::uint32_t cursorHotSpotX_ = 0, cursorHotSpotY_ = 0;
    std::int32_t cursorX_ = 0, cursorY_ = 0;
    bool cursorShown_ = false;
    std::unique_ptr<FramePacer> pacer_; // null when the swap was asked not to wait
    bool softwareRenderer_ = false;
    std::unique_ptr<GlxSubBufferCopy> subBuffer_; // null where only whole swaps reach the window

    DrawList draws_;
    std::vector<std::shared_ptr<MeshData>> meshData_;
    std::uint64_t vertexGeneration_ = 0;
    std::optional<std::uint32_t> trailingTint_; // the last draw so far is this fade
    std::uint32_t shownTint_ = 0;               // the fade laid over the picture shown
    std::unique_ptr<GlTexture> whiteTexel_;
    std::vector<KnownBounds> knownBounds_, lastKnownBounds_; // this frame's, the last frame's
    std::vector<GLuint> pendingTextures_;                    // read by draws not run yet
    Rect lastRedraw_;
    std::uint64_t lastRedrawnPixels_ = 0;
    Rect lastShown_;
    std::uint64_t shownCursor_ = 0;
    Rect shownCursorPixels_;
    std::uint64_t shownFrames_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::chrono::steady_clock::time_point wholeShownAt_{};
    bool windowStale_ = true;
    // Face files already reported, with what was wrong with them.
    std::set<std::string> missingFaces_;
};

} // namespace platform
