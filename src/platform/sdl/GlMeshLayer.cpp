#include "platform/sdl/GlMeshLayer.h"

namespace platform {

GlMeshLayer::~GlMeshLayer()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolved_) glDeleteTextures(1, &resolved_);
}

bool GlMeshLayer::Create(std::uint32_t width, std::uint32_t height, std::string* error)
{
    width_ = width;
    height_ = height;
    const auto w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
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
    const bool layerComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenTextures(1, &resolved_);
    glBindTexture(GL_TEXTURE_2D, resolved_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_, 0);
    if (!layerComplete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the multisampled mesh layer is incomplete";
        return false;
    }
    Clear(1.0f);
    return true;
}

void GlMeshLayer::Bind(const Viewport& viewport)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDepthRange(viewport.minZ, viewport.maxZ);
    // The clears wait for the first mesh: a frame that draws none never touches the layer.
    const GLbitfield stale = (pending_ ? 0 : GL_COLOR_BUFFER_BIT) | (depthStale_ ? GL_DEPTH_BUFFER_BIT : 0);
    if (stale != 0) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClearDepth(clearDepth_);
        glClear(stale);
    }
    pending_ = true;
    depthStale_ = false;
}

void GlMeshLayer::Clear(float depth)
{
    clearDepth_ = depth;
    depthStale_ = true;
    pending_ = false;
}

void GlMeshLayer::Flush(GlScreenQuads& quads, const ClipMapping& mapping)
{
    if (!pending_) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const auto w = static_cast<GLint>(width_), h = static_cast<GLint>(height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Vec2 corners[4] = {
        {0, 0}, {static_cast<float>(w), 0}, {0, static_cast<float>(h)}, {static_cast<float>(w), static_cast<float>(h)}};
    quads.Draw(resolved_, width_, height_, Rect{0, 0, w, h}, corners, 0xFFFFFFFFu, mapping);
    glDisable(GL_BLEND);
    // The colour is cleared by the next mesh's Bind; the depth stays for the rest of the frame.
    pending_ = false;
}

} // namespace platform
