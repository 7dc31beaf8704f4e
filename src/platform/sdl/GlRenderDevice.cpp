/*
 * Records draws as closures, each with a bounding rectangle and a digest of what shapes its
 * pixels. Present asks the draw list which rectangles to redraw, replays the closures clipped to
 * them, and copies the result to the window with the fade and the cursor on top. Render state is
 * captured when a draw is recorded, so later state changes do not reach it. Textures are captured
 * by GL name, so pending draws must run before such a texture is deleted. Mesh draws are accepted
 * only between BeginScene and EndScene, Present only outside them.
 */
#include "platform/sdl/GlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <utility>

#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/RendererKind.h"
#include "platform/ScreenBounds.h"
#include "platform/SurfaceCopy.h"
#include "platform/TextLayout.h"
#include "platform/sdl/GlBlend.h"
#include "platform/sdl/GlFont.h"
#include "platform/sdl/GlScissor.h"
#include "platform/sdl/GlSpriteRenderer.h"

namespace platform {
namespace {

constexpr std::uint32_t kBackBufferWidth = 1024;
constexpr std::uint32_t kBackBufferHeight = 768;
constexpr Rect kScreen{0, 0, kBackBufferWidth, kBackBufferHeight};

// Rounds outward and adds the margin: corners spanning x from 10.2 to 20.5 give left 10 - 1 = 9
// and right 21 + 1 = 22.
Rect CornersBounds(const std::array<Vec2, 4>& corners)
{
    float left = corners[0].x, top = corners[0].y, right = left, bottom = top;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x);
        bottom = std::max(bottom, c.y);
    }
    // A pixel of margin: a quad covers the pixels whose centres it holds, never more.
    const auto out = [](float v, float by) {
        // Converting a float that does not fit an int32 is undefined, so far-off corners are held
        // at a million pixels first.
        return static_cast<std::int32_t>(std::clamp(v + by, -1e6f, 1e6f));
    };
    return {out(std::floor(left), -1.0f), out(std::floor(top), -1.0f), out(std::ceil(right), 1.0f),
            out(std::ceil(bottom), 1.0f)};
}

// `argb` blended by its alpha over opaque 0xAARRGGBB pixels, as the GL blends it.
void BlendOver(std::vector<std::uint32_t>& pixels, std::uint32_t argb)
{
    // For example 0x80000000 over white: alpha is 128/255, and 255 * (1 - 128/255) = 127, so the
    // pixel becomes 0xFF7F7F7F.
    const float alpha = static_cast<float>(argb >> 24) / 255.0f;
    const auto channel = [&](std::uint32_t p, int shift) {
        const float under = static_cast<float>((p >> shift) & 0xFF), over = static_cast<float>((argb >> shift) & 0xFF);
        return static_cast<std::uint32_t>(std::lround(over * alpha + under * (1.0f - alpha))) << shift;
    };
    for (std::uint32_t& p : pixels)
        p = 0xFF000000u | channel(p, 16) | channel(p, 8) | channel(p, 0);
}

void AddBlend(DrawDigest& digest, const BlendState& blend)
{
    digest.Add(blend.enabled);
    digest.Add(blend.source);
    digest.Add(blend.destination);
}

} // namespace

// The surface object stands for the back buffer: UpdateSurface recognises it by its address and
// sends the pixels to the GL instead.
GlRenderDevice::GlRenderDevice(SDL_Window* window)
    : window_(window),
      backBufferSurface_(kBackBufferWidth, kBackBufferHeight, PixelFormat::X8R8G8B8, MemoryPool::Default,
                         Surface::DeviceOnly{})
{}

// context_ is shared and can outlive the device. The callback holds a raw device pointer, so it
// must go before the device does, and alive then tells the remaining holders that the device is
// gone. The cursor texture is released first, while the link is still in full use.
GlRenderDevice::~GlRenderDevice()
{
    cursorImage_.reset();
    context_->beforeTextureDeleted = nullptr;
    context_->alive = false;
}

// Needs a current GL context. The steps stop at the first failure and its reason is returned; the
// mesh layer is only told its size here and allocates on first use.
core::Outcome<std::unique_ptr<GlRenderDevice>> GlRenderDevice::Create(SDL_Window* window, bool vsync)
{
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(window));
    core::Status made = device->backBuffer_.Create(kBackBufferWidth, kBackBufferHeight);
    if (made) made = device->quads_.Create();
    if (made) made = device->meshes_.Create();
    if (!made) return core::Fail(made.Reason());
    device->meshLayer_.Create(kBackBufferWidth, kBackBufferHeight);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    device->softwareRenderer_ = renderer != nullptr && IsSoftwareRendererName(renderer);
    // A hardware GL swaps a whole window for little; a software one pays for every pixel.
    if (device->softwareRenderer_) device->subBuffer_ = GlxSubBufferCopy::Find(window);
    // Asked for a swap that waits for the display: if the driver does not wait (or refused the
    // swap interval outright, as Xvfb's does), the pacer does.
    if (vsync) {
        SDL_DisplayMode mode{};
        const bool known = SDL_GetWindowDisplayMode(window, &mode) == 0;
        // A rate of 0 tells the pacer that the display's refresh rate is not known.
        device->pacer_ = std::make_unique<FramePacer>(known ? mode.refresh_rate : 0);
    }
    // Deleting a texture that recorded draws still name would leave them with a dead or reused
    // name. Running the draws now, over the whole screen, also empties the pending list, so
    // deleting further textures of the same batch costs just a search.
    device->context_->beforeTextureDeleted = [raw = device.get()](GLuint texture) {
        const auto& pending = raw->pendingTextures_;
        if (std::find(pending.begin(), pending.end(), texture) != pending.end()) raw->RunDraws({kScreen});
    };
    return device;
}

Result GlRenderDevice::Clear(std::uint32_t argb, float depth)
{
    const Viewport viewport = state_.viewport;
    DrawDigest digest;
    digest.Add(argb);
    digest.Add(depth);
    digest.Add(viewport);
    // The mesh layer is cleared inside the closure, not now, so the clear keeps its place among
    // the recorded draws on every replay.
    Record(ViewportRect(viewport), digest, [this, argb, depth, viewport](const Rect& clip) {
        meshLayer_.Clear(depth);
        backBuffer_.Clear(argb, depth, viewport, clip);
    });
    return kOk;
}

// The digest must cover everything the closure's pixels depend on; a value left out could let a
// changed draw pass for the same one. The bounds must likewise enclose all pixels it can touch.
void GlRenderDevice::Record(const Rect& bounds, DrawDigest& digest, DrawList::Run run)
{
    trailingTint_.reset(); // something is drawn after it
    draws_.Add(bounds, digest.Take(), std::move(run));
}

// Replays the recorded draws once per clip, under a scissor. With no clips nothing is drawn, but
// the pending draws and textures are still settled.
void GlRenderDevice::RunDraws(const std::vector<Rect>& clips)
{
    if (draws_.Pending()) {
        for (const Rect& clip : clips) {
            if (IsEmpty(clip)) continue;
            ScissorTo(clip);
            // The layer is given the same clip as the scissor just set, because its clears restore
            // the scissor to that clip.
            meshLayer_.BeginRedraw(clip);
            draws_.Replay(clip);
            // Meshes at the end of the list have no later draw to flush them, and the next
            // BeginRedraw would forget them.
            FlushMeshLayer();
        }
        glDisable(GL_SCISSOR_TEST);
    }
    draws_.RunPending(Rect{});
    pendingTextures_.clear();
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
    // A fade drawn last is laid over the picture on its way to the window: the frames of a fade
    // then draw the screen once, not everything under the fade again and the fade over it.
    // (0: none; a fade of alpha 0 shows nothing either.)
    std::uint32_t tint = 0;
    // The fade's colour is used only if its draw could be taken out of the list. Otherwise tint
    // stays 0, so a fade already drawn into the back buffer is not applied twice.
    if (trailingTint_ && draws_.DropLastPending()) tint = *trailingTint_;
    trailingTint_.reset();
    // Asked after the fade is dropped, so the fade does not add its full-screen rectangle to the
    // redraws.
    const std::vector<Rect> redraws = draws_.Redraws(kScreen);
    RunDraws(redraws);
    lastRedraw_ = {};
    lastRedrawnPixels_ = 0;
    for (const Rect& r : redraws) {
        // The union is one box around the redraws while the pixel count adds up the rectangles, so
        // two small changes in opposite corners give a large box and a small count.
        lastRedraw_ = Union(lastRedraw_, r);
        lastRedrawnPixels_ += static_cast<std::uint64_t>(r.Width()) * static_cast<std::uint64_t>(r.Height());
    }
    draws_.EndFrame();
    // The bounds used in this frame become last frame's, and the older ones are discarded.
    // MeshBounds copies a hit forward, so an entry lives as long as it is used in each frame.
    lastKnownBounds_.swap(knownBounds_);
    knownBounds_.clear();
    backBuffer_.EndFrame();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A window without drawable pixels gets no copy and no pacing, but the frame's bookkeeping
    // above is already closed.
    if (width <= 0 || height <= 0) return kOk;
    const std::vector<Rect> parts = ShownParts(redraws, tint, width, height);
    // Anything other than the whole window comes from ShownParts only when subBuffer_ is set; the
    // partial copy below relies on that and does not test the pointer.
    const bool whole = parts.size() == 1 && parts.front() == Rect{0, 0, width, height};
    lastShown_ = {};
    if (!parts.empty()) {
        for (const Rect& part : parts) {
            backBuffer_.PresentTo(width, height, part);
            if (tint != 0) DrawTint(tint, width, height, part);
            lastShown_ = Union(lastShown_, part);
        }
        // Drawn after the parts and their tint, so the cursor lies on top and is not faded, and
        // before the swap or copy that shows it.
        DrawCursor(width, height);
        if (whole)
            SDL_GL_SwapWindow(window_);
        else
            for (const Rect& part : parts)
                subBuffer_->Copy(part, height);
        ++shownFrames_;
    }
    // The pacer is told whether a swap took place, since only a swap may already have waited for
    // the display. An idle frame with no parts also comes through here, so it is still held to a
    // pace.
    if (pacer_) {
        const FramePacer::Clock::time_point now = FramePacer::Clock::now();
        const FramePacer::Clock::duration wait = whole ? pacer_->AfterPresent(now) : pacer_->AfterFrameWithoutSwap(now);
        if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
    }
    return kOk;
}

// Returns the rectangles to show, in window pixels, or none when the window already has the right
// picture. It also records what is about to be shown, so the caller has to show the parts it gets.
std::vector<Rect> GlRenderDevice::ShownParts(const std::vector<Rect>& redraws, std::uint32_t tint, int windowWidth,
                                             int windowHeight)
{
    // On a software GL the copy to the window costs more than a menu's whole frame; an idle
    // screen would burn a third of a core showing the same picture sixty times a second.
    // Every few seconds the whole window is shown anyway: a window system may lose pixels
    // without saying so. (Once a second, that copy was a third of a still menu's CPU.)
    constexpr auto kLongestUnshown = std::chrono::seconds(4);
    DrawDigest digest;
    // A hidden cursor adds nothing but its hidden state, so moving it causes no copy. For a shown
    // one the hot spot is subtracted first: position 100 with hot spot 4 and position 99 with hot
    // spot 3 both give 96 and count as no move.
    digest.Add(cursorShown_);
    if (cursorShown_) {
        digest.Add(cursorImage_ ? cursorImage_->Version() : 0);
        digest.Add(cursorX_ - static_cast<std::int32_t>(cursorHotSpotX_));
        digest.Add(cursorY_ - static_cast<std::int32_t>(cursorHotSpotY_));
    }
    const std::uint64_t cursor = digest.Take();
    const Rect cursorPixels = CursorPixels(windowWidth, windowHeight);
    const auto now = std::chrono::steady_clock::now();
    // These cases touch the whole window: a new tint changes the picture everywhere, and a new
    // size makes the remembered window pixels meaningless.
    const bool wholeDue = windowStale_ || tint != shownTint_ || windowWidth != shownWidth_ ||
                          windowHeight != shownHeight_ || now - wholeShownAt_ >= kLongestUnshown;
    const bool cursorMoved = cursor != shownCursor_;
    if (redraws.empty() && !cursorMoved && !wholeDue) return {};
    const Rect window{0, 0, windowWidth, windowHeight};
    std::vector<Rect> parts;
    if (subBuffer_ && !wholeDue) {
        for (const Rect& redraw : redraws)
            parts.push_back(Intersect(backBuffer_.WindowPixels(redraw, windowWidth, windowHeight), window));
        // The cursor is drawn on the window's pixels: where it was, the picture comes back.
        if (cursorMoved) parts.push_back(Intersect(Union(shownCursorPixels_, cursorPixels), window));
        // Redraws can end up empty once mapped to the window and cut to it.
        std::erase_if(parts, [](const Rect& part) { return IsEmpty(part); });
    } else {
        parts.push_back(window);
    }
    // A single partial rectangle that happens to cover the window also restarts the four-second
    // wait.
    if (parts.size() == 1 && parts.front() == window) wholeShownAt_ = now;
    shownCursor_ = cursor;
    shownCursorPixels_ = cursorPixels;
    shownTint_ = tint;
    shownWidth_ = windowWidth;
    shownHeight_ = windowHeight;
    windowStale_ = false;
    return parts;
}

// Maps the cursor from back buffer to window pixels. In a 2048x1536 window the scale is 2, so a
// 32-pixel image at x 100 with hot spot 4 spans (100 - 4) * 2 = 192 to 192 + 64 = 256. On false,
// the corners are left unset.
bool GlRenderDevice::CursorCorners(int windowWidth, int windowHeight, std::array<Vec2, 4>* corners) const
{
    if (!cursorShown_ || !cursorImage_) return false;
    Rect box = GlBackBuffer::Letterbox(kBackBufferWidth, kBackBufferHeight, windowWidth, windowHeight);
    float scale = static_cast<float>(box.Width()) / kBackBufferWidth;
    // Subtracted as floats, so a hot spot larger than the position gives a negative offset: 2 - 5
    // is -3, and the image hangs over the left edge.
    float left = box.left + (static_cast<float>(cursorX_) - static_cast<float>(cursorHotSpotX_)) * scale;
    float top = box.top + (static_cast<float>(cursorY_) - static_cast<float>(cursorHotSpotY_)) * scale;
    float right = left + cursorImage_->Width() * scale, bottom = top + cursorImage_->Height() * scale;
    *corners = {Vec2{left, top}, Vec2{right, top}, Vec2{left, bottom}, Vec2{right, bottom}};
    return true;
}

Rect GlRenderDevice::CursorPixels(int windowWidth, int windowHeight) const
{
    std::array<Vec2, 4> corners;
    return CursorCorners(windowWidth, windowHeight, &corners) ? CornersBounds(corners) : Rect{};
}

void GlRenderDevice::DrawCursor(int windowWidth, int windowHeight)
{
    std::array<Vec2, 4> corners;
    if (!CursorCorners(windowWidth, windowHeight, &corners)) return;
    Rect source{0, 0, static_cast<std::int32_t>(cursorImage_->Width()),
                static_cast<std::int32_t>(cursorImage_->Height())};
    // Framebuffer 0 is the window, so the cursor stays out of the back buffer and of what
    // ReadBackBuffer returns.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    ApplyBlendState({true, kBlendSrcAlpha, kBlendInvSrcAlpha});
    quads_.Draw(cursorImage_->Id(), cursorImage_->Width(), cursorImage_->Height(), source, corners.data(), 0xFFFFFFFF,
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
    // An unknown kind yields the identity, as there is no result code to report it with.
    return ValidTransformKind(kind) ? state_.GetTransform(kind) : Matrix::Identity();
}

Result GlRenderDevice::SetViewport(const Viewport& viewport)
{
    // A viewport that does not pass the check leaves the previous one in force.
    if (!ValidViewport(viewport, kBackBufferWidth, kBackBufferHeight)) return kInvalidCall;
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
    // The size limit also keeps byte counts within 32 bits: 16384 * 16384 * 4 is 2^30.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || BytesPerPixel(format) == 0) return nullptr;
    return std::make_unique<Surface>(width, height, format, pool);
}

// A copy to the back buffer is recorded like a draw; one to another surface happens at once on the
// CPU. In both cases the check comes first and fills r with the source rectangle to copy.
Result GlRenderDevice::UpdateSurface(const Surface& source, const Rect* sourceRect, Surface& destination,
                                     std::int32_t x, std::int32_t y)
{
    Rect r;
    Result checked = CheckSurfaceCopy(source, sourceRect, destination, x, y, &r, nullptr);
    if (Failed(checked)) return checked;
    if (&destination == &backBufferSurface_) {
        // The surface's pixels go to the GL now: the caller may change them before the frame ends.
        const GLuint texture = backBuffer_.SurfaceTexture(source);
        DrawDigest digest;
        // The version stands for the source's pixels, so they need not be read to notice a change.
        digest.Add(source.Version());
        digest.Add(r);
        digest.Add(x);
        digest.Add(y);
        Record(Rect{x, y, x + r.Width(), y + r.Height()}, digest,
               [this, texture, width = source.Width(), height = source.Height(), r, x, y](const Rect& clip) {
                   // Meshes recorded before this copy must already be in the back buffer, or they
                   // would later be laid over it.
                   FlushMeshLayer();
                   backBuffer_.Write(quads_, texture, width, height, r, x, y, clip);
               });
    } else
        CopySurfacePixels(source, r, destination, x, y);
    return kOk;
}

std::vector<std::uint32_t> GlRenderDevice::ReadBackBuffer()
{
    // Read between frames, the picture is the one shown, with its fade.
    const bool betweenFrames = !draws_.Pending();
    // The whole screen is replayed, so the read sees the recorded draws. This settles the pending
    // list, which is why betweenFrames is taken before it.
    RunDraws({kScreen});
    std::vector<std::uint32_t> pixels = backBuffer_.Read();
    // Present put this fade on the window only, so it is not in the pixels just read and is
    // blended in here.
    if (betweenFrames && shownTint_ != 0) BlendOver(pixels, shownTint_);
    return pixels;
}

void GlRenderDevice::DrawTint(std::uint32_t argb, int windowWidth, int windowHeight, const Rect& part)
{
    // Made at the first fade and then kept; the quad below multiplies this texel by argb, which
    // gives a plain colour.
    if (!whiteTexel_) {
        const std::uint32_t white = 0xFFFFFFFFu;
        whiteTexel_ = std::make_unique<GlTexture>(context_, 1, 1, PixelFormat::A8R8G8B8, &white);
    }
    // Limits the fade to the picture's own area of the window, so the bars beside it keep their
    // colour. A part that lies wholly in the bars leaves nothing to draw.
    const Rect box =
        Intersect(GlBackBuffer::Letterbox(kBackBufferWidth, kBackBufferHeight, windowWidth, windowHeight), part);
    if (IsEmpty(box)) return;
    const auto x0 = static_cast<float>(box.left), y0 = static_cast<float>(box.top);
    const auto x1 = static_cast<float>(box.right), y1 = static_cast<float>(box.bottom);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    ApplyBlendState({true, kBlendSrcAlpha, kBlendInvSrcAlpha});
    quads_.Draw(whiteTexel_->Id(), 1, 1, Rect{0, 0, 1, 1}, corners, argb,
                ClipMapping::Window(windowWidth, windowHeight));
    glDisable(GL_BLEND);
}

// Flush blends onto the bound target, so the back buffer is bound first, with a full viewport
// because the layer has the size of the screen. That replaces the caller's viewport, so closures
// call this before they bind their own.
void GlRenderDevice::FlushMeshLayer()
{
    if (!meshLayer_.Pending()) return;
    const Viewport full{0, 0, kBackBufferWidth, kBackBufferHeight, 0.0f, 1.0f};
    backBuffer_.Bind(full);
    meshLayer_.Flush(quads_, ClipMapping::BackBuffer(full));
}

std::unique_ptr<DeviceTexture> GlRenderDevice::CreateTexture(const DecodedImage& image, std::string* error)
{
    // Widened before multiplying, so a large width and height cannot wrap at 32 bits. The size
    // test below then guards the direct upload against a pixel array that is too short.
    const std::size_t count = static_cast<std::size_t>(image.info.width) * image.info.height;
    // Pixels already in the texture's byte order go up as they are: a cut-out can be as large
    // as the screen, and converting it cost a room change a copy of it.
    if (count > 0 && image.pixelFormat == PixelFormat::A8R8G8B8 && image.pixels.size() >= count * 4)
        return std::make_unique<GlTexture>(context_, image.info.width, image.info.height, image.info.format,
                                           image.pixels.data());
    std::vector<std::uint32_t> argb = ToArgb(image);
    if (argb.empty() || count == 0) {
        if (error) *error = std::string("unsupported pixel format ") + PixelFormatName(image.pixelFormat);
        return nullptr;
    }
    return std::make_unique<GlTexture>(context_, image.info.width, image.info.height, image.info.format, argb.data());
}

// Stages 1 to 7 are accepted but have no effect; drawing uses stage 0 alone. The pointer is kept
// without ownership and read when a draw is recorded.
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
    // Not owned: the buffer has to live until the last DrawPrimitive that uses it. After that it
    // may go, as the vertices are copied during that call.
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
    // The count depends on the type: two triangles take 4 vertices as a strip but 6 as a list.
    std::uint32_t count = PrimitiveVertexCount(type, primitiveCount);
    if (!ReadVertexRange(buffer->Data(), buffer->ByteLength(), state_.streamOffset, state_.streamStride, state_.fvf,
                         startVertex, count, &range))
        return kInvalidCall;
    std::shared_ptr<MeshData> mesh = FreeMeshData();
    mesh->vertices.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        mesh->vertices[i] = {range.positions[i].x, range.positions[i].y, range.positions[i].z, range.colours[i], 0, 0};
    // The mesh comes from a pool and may still hold the indices of an earlier draw; left in place,
    // they would turn this into an indexed draw.
    mesh->indices.clear();
    // This path carries no texture coordinates: vertex colours only.
    GlDrawSetup setup{state_.WorldViewProjection(), 0, CurrentBlendState(state_),
                      state_.GetRenderState(RenderState::ZEnable) != 0};
    // Worked out before the mesh is moved into DrawMesh, but stored after it, because Record
    // resets trailingTint_.
    const std::optional<std::uint32_t> tint = WholeScreenTint(*mesh, setup);
    DrawMesh(type == PrimitiveType::TriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, std::move(mesh), setup, nullptr);
    trailingTint_ = tint;
    return kOk;
}

// Gives the colour when this draw is a fade that Present can lay over the window instead, and
// nothing when in doubt. An unrecognised fade is still drawn in the normal way, so a wrong no
// costs only time, while a wrong yes would change the picture.
std::optional<std::uint32_t> GlRenderDevice::WholeScreenTint(const MeshData& mesh, const GlDrawSetup& setup) const
{
    // The fade quad: one colour blended over the whole screen by its alpha.
    const BlendState fade{true, kBlendSrcAlpha, kBlendInvSrcAlpha};
    const Viewport whole{0, 0, kBackBufferWidth, kBackBufferHeight, 0.0f, 1.0f};
    if (mesh.vertices.size() != 4 || !mesh.indices.empty() || setup.texture != 0 || setup.blend != fade ||
        state_.viewport != whole)
        return std::nullopt;
    // In front of everything, so no depth test can keep a pixel from it.
    const bool inFront = !setup.depthTest || setup.worldViewProjection == Matrix::Identity();
    // With the depth test on, only the identity matrix and z exactly 0 are accepted: depth 0 is
    // the nearest value and passes the less-or-equal test against whatever is stored. The four
    // colours must match because one value is returned for the whole screen.
    for (const GlVertex& v : mesh.vertices)
        if (v.colour != mesh.vertices.front().colour || !(inFront && (!setup.depthTest || v.z == 0.0f)))
            return std::nullopt;
    const Rect bounds = ProjectedBounds(reinterpret_cast<const Vec3*>(&mesh.vertices.data()->x), 4, sizeof(GlVertex),
                                        setup.worldViewProjection, state_.viewport);
    // Two triangles of a strip over a rectangle that holds the screen cover all of it.
    if (Intersect(bounds, kScreen) != kScreen) return std::nullopt;
    return mesh.vertices.front().colour;
}

Result GlRenderDevice::DrawIndexedTriangles(const MeshVertex* vertices, std::uint32_t vertexCount,
                                            const std::uint32_t* indices, std::uint32_t indexCount)
{
    // The generation applies to one call. It is reset even when the call is refused, so it cannot
    // stick to a later, different mesh.
    const std::uint64_t generation = std::exchange(vertexGeneration_, 0);
    if (!inScene_ || !ValidIndexedTriangles(vertices, vertexCount, indices, indexCount)) return kInvalidCall;
    std::shared_ptr<MeshData> mesh = FreeMeshData();
    mesh->vertices.resize(vertexCount);
    // The vertices carry no colour of their own; the texture factor is written into each of them
    // and multiplies the texture in the shader.
    const std::uint32_t factor = state_.GetRenderState(RenderState::TextureFactor);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        const MeshVertex& v = vertices[i];
        mesh->vertices[i] = {v.position.x, v.position.y, v.position.z, factor, v.u, v.v};
    }
    mesh->indices.assign(indices, indices + indexCount);
    // No texture, or one that is not a GlTexture, gives null here, and the mesh is drawn in the
    // factor colour alone.
    const auto* texture = dynamic_cast<const GlTexture*>(state_.texture);
    GlDrawSetup setup{state_.WorldViewProjection(), texture ? texture->Id() : 0, CurrentBlendState(state_),
                      state_.GetRenderState(RenderState::ZEnable) != 0};
    // Multisampled meshes go to their own layer, laid over the picture when something else draws.
    setup.layered = state_.GetRenderState(RenderState::MultisampleAntialias) != 0 && meshLayer_.Ready();
    DrawMesh(GL_TRIANGLES, std::move(mesh), setup, texture, generation, indices);
    return kOk;
}

// A use count of 1 means that only the pool holds the data, so no recorded closure can still read
// it. The vectors come back with their old contents, which the caller must overwrite; a new entry
// is added when all are in use.
std::shared_ptr<GlRenderDevice::MeshData> GlRenderDevice::FreeMeshData()
{
    for (const std::shared_ptr<MeshData>& data : meshData_)
        if (data.use_count() == 1) return data;
    return meshData_.emplace_back(std::make_shared<MeshData>());
}

void GlRenderDevice::DrawMesh(GLenum mode, std::shared_ptr<MeshData> mesh, const GlDrawSetup& setup,
                              const GlTexture* texture, std::uint64_t generation, const std::uint32_t* indices)
{
    const Viewport viewport = state_.viewport;
    DrawDigest digest;
    digest.Add(mode);
    if (generation != 0) {
        // The caller names what changed: a few hundred kilobytes a character need not be read.
        digest.Add(generation);
        // The address and length stand in for the index contents, which are not read here. Indices
        // changed in place therefore need a new generation from the caller.
        digest.Add(reinterpret_cast<std::uintptr_t>(indices));
        digest.Add(mesh->indices.size());
        // One colour is enough, as the indexed path gives all vertices the same one.
        digest.Add(mesh->vertices.empty() ? 0u : mesh->vertices.front().colour);
    } else {
        digest.Add(mesh->vertices.data(), mesh->vertices.size() * sizeof(GlVertex));
        digest.Add(mesh->indices.data(), mesh->indices.size() * sizeof(std::uint32_t));
    }
    digest.Add(setup.worldViewProjection);
    digest.Add(texture ? texture->Version() : 0);
    AddBlend(digest, setup.blend);
    digest.Add(setup.depthTest);
    digest.Add(setup.layered);
    digest.Add(viewport);
    if (texture) pendingTextures_.push_back(texture->Id());
    // Computed before Record, whose closure takes over the mesh.
    const Rect bounds = MeshBounds(*mesh, setup.worldViewProjection, viewport, generation);
    Record(bounds, digest, [this, mode, mesh = std::move(mesh), setup, viewport, bounds](const Rect&) {
        // Layered meshes gather in the layer. Any other mesh first lays that layer over the
        // picture, so that what was recorded earlier stays underneath.
        if (setup.layered) {
            meshLayer_.Bind(viewport, bounds);
        } else {
            FlushMeshLayer();
            backBuffer_.Bind(viewport);
        }
        meshes_.Draw(mode, mesh->vertices.data(), static_cast<std::uint32_t>(mesh->vertices.size()),
                     mesh->indices.empty() ? nullptr : mesh->indices.data(),
                     static_cast<std::uint32_t>(mesh->indices.size()), setup);
    });
}

// Projecting a character's vertices costs time, so bounds are remembered by generation, matrix and
// viewport, for this frame and the one before. Generation 0 means that the contents are not
// identified, so such bounds are computed afresh and not stored.
Rect GlRenderDevice::MeshBounds(const MeshData& mesh, const Matrix& matrix, const Viewport& viewport,
                                std::uint64_t generation)
{
    const auto known = [&](const KnownBounds& k) {
        return k.generation == generation && k.matrix == matrix && k.viewport == viewport;
    };
    if (generation != 0) {
        for (const std::vector<KnownBounds>* list : {&knownBounds_, &lastKnownBounds_})
            if (auto it = std::find_if(list->begin(), list->end(), known); it != list->end()) {
                // Copied into this frame's list so that it survives the next swap. The iterator
                // points into the other list, so growing this one does not invalidate it.
                if (list != &knownBounds_) knownBounds_.push_back(*it);
                return it->bounds;
            }
    }
    // A vertex starts with its position.
    const Rect bounds =
        ProjectedBounds(reinterpret_cast<const Vec3*>(&mesh.vertices.data()->x),
                        static_cast<std::uint32_t>(mesh.vertices.size()), sizeof(GlVertex), matrix, viewport);
    if (generation != 0) knownBounds_.push_back({generation, matrix, viewport, bounds});
    return bounds;
}

// Records one textured quad. The closure copies the texture's name and size, the corners and the
// clip, so none of the arguments has to outlive the call.
void GlRenderDevice::DrawQuad(const GlTexture& texture, const Rect& source, const std::array<Vec2, 4>& corners,
                              std::uint32_t colour, const BlendState& blend, const Rect* clip)
{
    const Viewport viewport = state_.viewport;
    Rect bounds = Intersect(CornersBounds(corners), ViewportRect(viewport));
    if (clip) bounds = Intersect(bounds, *clip);
    DrawDigest digest;
    digest.Add(texture.Version());
    digest.Add(source);
    digest.Add(corners);
    digest.Add(colour);
    digest.Add(viewport);
    AddBlend(digest, blend);
    // Tells a missing clip from an empty one: both add the same Rect below, yet the first draws
    // the whole quad and the second nothing.
    digest.Add(clip != nullptr);
    digest.Add(clip ? *clip : Rect{});
    pendingTextures_.push_back(texture.Id());
    // The quad narrows the scissor to its own clip within the redraw and then widens it again,
    // because the draws replayed after it count on the redraw scissor.
    Record(bounds, digest,
           [this, id = texture.Id(), width = texture.Width(), height = texture.Height(), source, corners, colour, blend,
            viewport, quadClip = clip ? *clip : kScreen](const Rect& redraw) {
               FlushMeshLayer();
               backBuffer_.Bind(viewport);
               ScissorTo(Intersect(quadClip, redraw));
               ApplyBlendState(blend);
               quads_.Draw(id, width, height, source, corners.data(), colour, ClipMapping::BackBuffer(viewport));
               ScissorTo(redraw);
           });
}

std::unique_ptr<SpriteRenderer> GlRenderDevice::CreateSprite()
{
    return std::make_unique<GlSpriteRenderer>(this);
}

std::unique_ptr<Font> GlRenderDevice::CreateFont(const FontDescription& description)
{
    std::string problem;
    std::unique_ptr<GlFont> font = GlFont::Open(this, description, &problem);
    // One line for a face file that fails, however many fonts ask for it.
    const std::string file = GlFont::FaceFile(description);
    // The key joins file and problem, so the same file is reported again only if it fails in
    // another way. The font is returned in either case.
    if (!problem.empty() && missingFaces_.insert(file + problem).second) LogFileError(file, problem);
    return font;
}

// The image is converted before anything is replaced, so a refused call leaves the old cursor in
// place. The pixels are copied into a texture, and the surface is not needed afterwards.
Result GlRenderDevice::SetCursorProperties(std::uint32_t hotSpotX, std::uint32_t hotSpotY, const Surface* image)
{
    if (!image) return kInvalidCall;
    std::vector<std::uint32_t> argb = SurfaceToArgb(*image);
    if (argb.empty()) return kInvalidCall;
    cursorImage_ =
        std::make_unique<GlTexture>(context_, image->Width(), image->Height(), PixelFormat::A8R8G8B8, argb.data());
    cursorHotSpotX_ = hotSpotX;
    cursorHotSpotY_ = hotSpotY;
    return kOk;
}

// The position is in back buffer pixels and is scaled to the window when drawn. Nothing is shown
// here; the next Present notices the move.
void GlRenderDevice::SetCursorPosition(std::int32_t x, std::int32_t y)
{
    cursorX_ = x;
    cursorY_ = y;
}

// Returns the previous setting, so a caller can restore it.
bool GlRenderDevice::ShowCursor(bool show)
{
    bool was = cursorShown_;
    cursorShown_ = show;
    return was;
}

} // namespace platform
