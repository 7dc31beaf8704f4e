#include "platform/sdl/GlRenderDevice.h"

#include <SDL.h>

#include <thread>

#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/RendererKind.h"
#include "platform/ScreenBounds.h"
#include "platform/SurfaceCopy.h"
#include "platform/sdl/GlBlend.h"
#include "platform/sdl/GlFont.h"
#include "platform/sdl/GlSpriteRenderer.h"

namespace platform {
namespace {

constexpr std::uint32_t kWidth = 1024;
constexpr std::uint32_t kHeight = 768;

GLuint TextureId(const DeviceTexture* texture)
{
    auto* gl = dynamic_cast<const GlTexture*>(texture);
    return gl ? gl->Id() : 0;
}

} // namespace

GlRenderDevice::GlRenderDevice(SDL_Window* window)
    : window_(window),
      backBufferSurface_(kWidth, kHeight, PixelFormat::X8R8G8B8, MemoryPool::Default, Surface::DeviceOnly{})
{}

GlRenderDevice::~GlRenderDevice()
{
    cursorImage_.reset();
    *contextAlive_ = false;
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(SDL_Window* window, bool vsync, std::string* error)
{
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(window));
    if (!device->backBuffer_.Create(kWidth, kHeight, error) || !device->quads_.Create(error) ||
        !device->meshes_.Create(error) || !device->meshLayer_.Create(kWidth, kHeight, error))
        return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    device->softwareRenderer_ = renderer != nullptr && IsSoftwareRendererName(renderer);
    // Asked for a swap that waits for the display: if the driver does not wait (or refused the
    // swap interval outright, as Xvfb's does), the pacer does.
    if (vsync) {
        SDL_DisplayMode mode{};
        const bool known = SDL_GetWindowDisplayMode(window, &mode) == 0;
        device->pacer_ = std::make_unique<FramePacer>(known ? mode.refresh_rate : 0);
    }
    return device;
}

Result GlRenderDevice::Clear(std::uint32_t argb, float depth)
{
    meshLayer_.Clear(depth);
    backBuffer_.Clear(argb, depth, state_.viewport);
    digest_.Add(argb);
    digest_.Add(depth);
    digest_.Add(state_.viewport);
    return kOk;
}

Result GlRenderDevice::BeginScene()
{
    if (inScene_) return kInvalidCall;
    inScene_ = true;
    return kOk;
}

Result GlRenderDevice::EndScene()
{
    if (!inScene_) return kInvalidCall;
    inScene_ = false;
    return kOk;
}

Result GlRenderDevice::Present()
{
    if (inScene_) return kInvalidCall;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return kOk;
    FlushMeshLayer();
    backBuffer_.EndFrame();
    const bool shown = !FrameUnchanged(width, height);
    if (shown) {
        backBuffer_.PresentTo(width, height);
        DrawCursor(width, height);
        SDL_GL_SwapWindow(window_);
        ++shownFrames_;
    }
    if (pacer_) {
        const FramePacer::Clock::time_point now = FramePacer::Clock::now();
        const FramePacer::Clock::duration wait = shown ? pacer_->AfterPresent(now) : pacer_->AfterUnshownFrame(now);
        if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
    }
    return kOk;
}

bool GlRenderDevice::FrameUnchanged(int windowWidth, int windowHeight)
{
    // On a software GL the copy to the window costs more than a menu's whole frame; an idle
    // screen would burn a third of a core showing the same picture sixty times a second.
    // Once a second it is shown anyway: a window system may lose pixels without saying so.
    constexpr auto kLongestUnshown = std::chrono::seconds(1);
    digest_.Add(cursorShown_);
    if (cursorShown_) {
        digest_.Add(cursorImage_ ? cursorImage_->Version() : 0);
        digest_.Add(cursorX_ - static_cast<std::int32_t>(cursorHotSpotX_));
        digest_.Add(cursorY_ - static_cast<std::int32_t>(cursorHotSpotY_));
    }
    const std::uint64_t frame = digest_.Take();
    const auto now = std::chrono::steady_clock::now();
    const bool unchanged = !windowStale_ && frame == shownDigest_ && windowWidth == shownWidth_ &&
                           windowHeight == shownHeight_ && now - shownAt_ < kLongestUnshown;
    if (unchanged) return true;
    shownDigest_ = frame;
    shownWidth_ = windowWidth;
    shownHeight_ = windowHeight;
    shownAt_ = now;
    windowStale_ = false;
    return false;
}

void GlRenderDevice::DrawCursor(int windowWidth, int windowHeight)
{
    if (!cursorShown_ || !cursorImage_) return;
    Rect box = GlBackBuffer::Letterbox(kWidth, kHeight, windowWidth, windowHeight);
    float scale = static_cast<float>(box.Width()) / kWidth;
    float left = box.left + (static_cast<float>(cursorX_) - static_cast<float>(cursorHotSpotX_)) * scale;
    float top = box.top + (static_cast<float>(cursorY_) - static_cast<float>(cursorHotSpotY_)) * scale;
    float right = left + cursorImage_->Width() * scale, bottom = top + cursorImage_->Height() * scale;
    const Vec2 corners[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    Rect source{0, 0, static_cast<std::int32_t>(cursorImage_->Width()),
                static_cast<std::int32_t>(cursorImage_->Height())};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    ApplyBlendState({true, kBlendSrcAlpha, kBlendInvSrcAlpha});
    quads_.Draw(cursorImage_->Id(), cursorImage_->Width(), cursorImage_->Height(), source, corners, 0xFFFFFFFF,
                ClipMapping::Window(windowWidth, windowHeight));
}

Result GlRenderDevice::SetTransform(TransformKind kind, const Matrix& matrix)
{
    if (!ValidTransformKind(kind)) return kInvalidCall;
    state_.SetTransform(kind, matrix);
    return kOk;
}

Matrix GlRenderDevice::GetTransform(TransformKind kind) const
{
    return ValidTransformKind(kind) ? state_.GetTransform(kind) : Matrix::Identity();
}

Result GlRenderDevice::SetViewport(const Viewport& viewport)
{
    if (!ValidViewport(viewport, kWidth, kHeight)) return kInvalidCall;
    state_.viewport = viewport;
    return kOk;
}

Viewport GlRenderDevice::GetViewport() const
{
    return state_.viewport;
}

Result GlRenderDevice::SetRenderState(RenderState state, std::uint32_t value)
{
    state_.SetRenderState(state, value);
    return kOk;
}

std::uint32_t GlRenderDevice::GetRenderState(RenderState state) const
{
    return state_.GetRenderState(state);
}

DisplayMode GlRenderDevice::GetDisplayMode() const
{
    return DisplayMode{};
}

Surface* GlRenderDevice::GetBackBuffer()
{
    return &backBufferSurface_;
}

std::unique_ptr<Surface> GlRenderDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                                     PixelFormat format, MemoryPool pool)
{
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || BytesPerPixel(format) == 0) return nullptr;
    return std::make_unique<Surface>(width, height, format, pool);
}

Result GlRenderDevice::UpdateSurface(const Surface& source, const Rect* sourceRect, Surface& destination,
                                     std::int32_t x, std::int32_t y)
{
    Rect r;
    Result checked = CheckSurfaceCopy(source, sourceRect, destination, x, y, &r, nullptr);
    if (Failed(checked)) return checked;
    if (&destination == &backBufferSurface_) {
        FlushMeshLayer();
        backBuffer_.Write(source, r, x, y);
        digest_.Add(source.Version());
        digest_.Add(r);
        digest_.Add(x);
        digest_.Add(y);
    } else
        CopySurfacePixels(source, r, destination, x, y);
    return kOk;
}

std::vector<std::uint32_t> GlRenderDevice::ReadBackBuffer()
{
    FlushMeshLayer();
    return backBuffer_.Read();
}

void GlRenderDevice::FlushMeshLayer()
{
    if (!meshLayer_.Pending()) return;
    const Viewport full{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    backBuffer_.Bind(full);
    meshLayer_.Flush(quads_, ClipMapping::BackBuffer(full));
}

std::unique_ptr<DeviceTexture> GlRenderDevice::CreateTexture(const DecodedImage& image, std::string* error)
{
    std::vector<std::uint32_t> argb = ToArgb(image);
    if (argb.empty() || image.info.width == 0 || image.info.height == 0) {
        if (error) *error = std::string("unsupported pixel format ") + PixelFormatName(image.pixelFormat);
        return nullptr;
    }
    return std::make_unique<GlTexture>(contextAlive_, image.info.width, image.info.height, image.info.format, argb);
}

Result GlRenderDevice::SetTexture(std::uint32_t stage, const DeviceTexture* texture)
{
    if (stage >= 8) return kInvalidCall;
    if (stage == 0) state_.texture = texture;
    return kOk;
}

Result GlRenderDevice::SetMaterial(const Material& material)
{
    state_.material = material;
    return kOk;
}

std::unique_ptr<VertexBuffer> GlRenderDevice::CreateVertexBuffer(std::uint32_t byteLength, std::uint32_t fvf)
{
    if (byteLength == 0) return nullptr;
    return std::make_unique<VertexBuffer>(byteLength, fvf);
}

Result GlRenderDevice::SetStreamSource(std::uint32_t stream, const VertexBuffer* buffer, std::uint32_t offset,
                                       std::uint32_t stride)
{
    if (stream != 0) return kInvalidCall;
    state_.streamSource = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    return kOk;
}

Result GlRenderDevice::SetFvf(std::uint32_t fvf)
{
    state_.fvf = fvf;
    return kOk;
}

Result GlRenderDevice::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount)
{
    const VertexBuffer* buffer = state_.streamSource;
    if (!inScene_ || !buffer || primitiveCount == 0) return kInvalidCall;
    VertexRange range;
    std::uint32_t count = PrimitiveVertexCount(type, primitiveCount);
    if (!ReadVertexRange(buffer->Data(), buffer->ByteLength(), state_.streamOffset, state_.streamStride, state_.fvf,
                         startVertex, count, &range))
        return kInvalidCall;
    scratch_.assign(count, GlVertex{});
    for (std::uint32_t i = 0; i < count; ++i) {
        scratch_[i].x = range.positions[i].x;
        scratch_[i].y = range.positions[i].y;
        scratch_[i].z = range.positions[i].z;
        scratch_[i].colour = range.colours[i];
    }
    // This path carries no texture coordinates: vertex colours only.
    GlDrawSetup setup{state_.WorldViewProjection(), 0, CurrentBlendState(state_),
                      state_.GetRenderState(RenderState::ZEnable) != 0};
    FlushMeshLayer();
    backBuffer_.Bind(state_.viewport);
    meshes_.Draw(type == PrimitiveType::TriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, scratch_.data(), count,
                 nullptr, 0, setup);
    AddDraw(scratch_.data(), scratch_.size() * sizeof(GlVertex), nullptr, 0, setup, nullptr);
    return kOk;
}

Result GlRenderDevice::DrawIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount,
                                            const std::uint32_t* indices, std::uint32_t indexCount)
{
    if (!inScene_ || !ValidIndexedTriangles(vertices, vertexCount, indices, indexCount)) return kInvalidCall;
    scratch_.resize(vertexCount);
    const std::uint32_t factor = state_.GetRenderState(RenderState::TextureFactor);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        const MeshVertex& v = vertices[i];
        scratch_[i] = {v.position.x, v.position.y, v.position.z, factor, v.u, v.v};
    }
    GlDrawSetup setup{state_.WorldViewProjection(), TextureId(state_.texture), CurrentBlendState(state_),
                      state_.GetRenderState(RenderState::ZEnable) != 0};
    // Multisampled meshes go to their own layer, laid over the picture when something else draws.
    if (state_.GetRenderState(RenderState::MultisampleAntialias) != 0) {
        meshLayer_.Bind(state_.viewport, ProjectedBounds(&vertices[0].position, vertexCount, sizeof(MeshVertex),
                                                         setup.worldViewProjection, state_.viewport));
        setup.layered = true;
    } else {
        FlushMeshLayer();
        backBuffer_.Bind(state_.viewport);
    }
    meshes_.Draw(GL_TRIANGLES, scratch_.data(), vertexCount, indices, indexCount, setup);
    AddDraw(scratch_.data(), scratch_.size() * sizeof(GlVertex), indices, indexCount, setup,
            dynamic_cast<const GlTexture*>(state_.texture));
    return kOk;
}

void GlRenderDevice::AddDraw(const GlVertex* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                             std::uint32_t indexCount, const GlDrawSetup& setup, const GlTexture* texture)
{
    digest_.Add(vertices, vertexBytes);
    digest_.Add(indices, indexCount * sizeof(std::uint32_t));
    digest_.Add(setup.worldViewProjection);
    digest_.Add(texture ? texture->Version() : 0);
    AddBlend(setup.blend);
    digest_.Add(setup.depthTest);
    digest_.Add(setup.layered);
    digest_.Add(state_.viewport);
}

void GlRenderDevice::AddBlend(const BlendState& blend)
{
    digest_.Add(blend.enabled);
    digest_.Add(blend.source);
    digest_.Add(blend.destination);
}

ClipMapping GlRenderDevice::BeginScreenDraw()
{
    FlushMeshLayer();
    backBuffer_.Bind(state_.viewport);
    return ClipMapping::BackBuffer(state_.viewport);
}

std::unique_ptr<SpriteRenderer> GlRenderDevice::CreateSprite()
{
    return std::make_unique<GlSpriteRenderer>(this);
}

std::unique_ptr<Font> GlRenderDevice::CreateFont(const FontDescription& description)
{
    std::string error;
    auto font = GlFont::Open(this, description, &error);
    if (!font) LogFileError(description.face, error);
    return font;
}

Result GlRenderDevice::SetCursorProperties(std::uint32_t hotSpotX, std::uint32_t hotSpotY, const Surface* image)
{
    if (!image) return kInvalidCall;
    std::vector<std::uint32_t> argb = SurfaceToArgb(*image);
    if (argb.empty()) return kInvalidCall;
    cursorImage_ =
        std::make_unique<GlTexture>(contextAlive_, image->Width(), image->Height(), PixelFormat::A8R8G8B8, argb);
    cursorHotSpotX_ = hotSpotX;
    cursorHotSpotY_ = hotSpotY;
    return kOk;
}

void GlRenderDevice::SetCursorPosition(std::int32_t x, std::int32_t y)
{
    cursorX_ = x;
    cursorY_ = y;
}

bool GlRenderDevice::ShowCursor(bool show)
{
    bool was = cursorShown_;
    cursorShown_ = show;
    return was;
}

} // namespace platform
