/*
 * Draws meshes into multisampled colour and depth renderbuffers, resolves the touched rectangle
 * into a plain texture and blends that over the framebuffer the caller had bound. Two rectangles
 * carry the state: colourClean_ bounds what was cleared and drawn since the last Flush,
 * depthClean_ bounds the depth cleared since the last Clear or BeginRedraw. Bind grows both, Flush
 * empties just the first, Clear and BeginRedraw empty both. Create must give the size before Ready
 * allocates, and Bind needs a Ready that returned true.
 */
#include "platform/sdl/GlMeshLayer.h"

#include "platform/Log.h"
#include "platform/TextLayout.h"
#include "platform/sdl/GlScissor.h"

namespace platform {

GlMeshLayer::~GlMeshLayer()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolved_) glDeleteTextures(1, &resolved_);
}

void GlMeshLayer::Create(std::uint32_t width, std::uint32_t height)
{
    width_ = width;
    height_ = height;
}

// The attempt is made once, and tried_ makes later calls repeat its result. A non-zero
// framebuffer_ is the sign of success, so a failure sets it back to 0; the other objects wait for
// the destructor.
bool GlMeshLayer::Ready()
{
    if (tried_) return framebuffer_ != 0;
    tried_ = true;
    const core::Status made = Allocate();
    if (made) return true;
    LogError(made.Reason() + "; characters are drawn without multisampling");
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    return false;
}

core::Status GlMeshLayer::Allocate()
{
    const auto w = static_cast<GLsizei>(width_), h = static_cast<GLsizei>(height_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Asked now because the status belongs to the framebuffer bound at this moment; the second
    // check below sees the resolve framebuffer.
    const bool layerComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &resolved_);
    glBindTexture(GL_TEXTURE_2D, resolved_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_, 0);
    if (!layerComplete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return core::Fail("the multisampled mesh layer is incomplete");
    // New renderbuffers have undefined contents, so both rectangles start empty and the first Bind
    // clears what it needs.
    Clear(1.0f);
    return {};
}

void GlMeshLayer::Bind(const Viewport& viewport, const Rect& bounds)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // One Rect holds the union, so a gap between two meshes counts too: {0,0,100,100} with
    // {200,0,300,100} becomes {0,0,300,100}, and the strip from 100 to 200 is cleared with the
    // rest.
    const Rect colour = Union(colourClean_, bounds), depth = Union(depthClean_, bounds);
    // Only the newly added area is cleared, since the old one holds meshes that are not laid over
    // yet.
    ClearOutside(colourClean_, colour, GL_COLOR_BUFFER_BIT);
    ClearOutside(depthClean_, depth, GL_DEPTH_BUFFER_BIT);
    colourClean_ = colour;
    depthClean_ = depth;
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDepthRange(viewport.minZ, viewport.maxZ);
}

void GlMeshLayer::ClearOutside(const Rect& done, const Rect& wanted, GLbitfield buffer)
{
    if (done == wanted) return;
    // glClear obeys the colour and depth masks, so both must be open whatever the last draw left.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClearDepth(clearDepth_);
    // Rows of the layer are stored top first, like the back buffer: screen y is GL y.
    ForEachBandOutside(wanted, done, [&](const Rect& band) {
        ScissorTo(Intersect(band, clip_));
        glClear(buffer);
    });
    // The mesh drawn next relies on the scissor being the whole redraw clip again, not the last
    // band.
    ScissorTo(clip_);
}

void GlMeshLayer::BeginRedraw(const Rect& clip)
{
    // clearDepth_ is kept, unlike in Clear: a redraw without a recorded clear goes on with the
    // last depth.
    clip_ = clip;
    colourClean_ = {};
    depthClean_ = {};
}

void GlMeshLayer::Clear(float depth)
{
    clearDepth_ = depth;
    colourClean_ = {};
    depthClean_ = {};
}

void GlMeshLayer::Flush(GlScreenQuads& quads, const ClipMapping& mapping)
{
    if (!Pending()) return;
    const Rect r = colourClean_;
    GLint target = 0;
    // Remembered because the blit needs its own read and draw framebuffers; the quad must land on
    // the caller's target.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // A multisample resolve cannot scale, so source and destination are the same rectangle.
    glBlitFramebuffer(r.left, r.top, r.right, r.bottom, r.left, r.top, r.right, r.bottom, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glEnable(GL_BLEND);
    // Resolved colours are already multiplied by coverage. With 2 of 4 samples opaque red the
    // texel is (0.5, 0, 0, 0.5), and over blue it gives (0.5, 0, 0.5); multiplying by alpha again
    // would darken the edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto x0 = static_cast<float>(r.left), y0 = static_cast<float>(r.top);
    const auto x1 = static_cast<float>(r.right), y1 = static_cast<float>(r.bottom);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    quads.Draw(resolved_, width_, height_, r, corners, 0xFFFFFFFFu, mapping);
    glDisable(GL_BLEND);
    // The colour is cleared again where the next meshes go; the depth stays for the frame.
    colourClean_ = {};
}

} // namespace platform
