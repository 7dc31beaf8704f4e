/*
 * Holds the frame in a framebuffer object of fixed size and scales it into the window. Create must
 * succeed before the rest; then Clear and Write fill the buffer, with SurfaceTexture supplying
 * what Write reads, PresentTo shows it, and EndFrame drops uploads that went unused. The calls
 * change GL's bindings, viewport and scissor without restoring what was there before. Letterbox is
 * the one mapping from buffer to window, shared by WindowPixels and PresentTo, so the predicted
 * and the drawn areas agree.
 */
#include "platform/sdl/GlBackBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/ScreenBounds.h"
#include "platform/TextLayout.h"
#include "platform/sdl/GlScissor.h"

namespace platform {

// Needs the GL context to be current. Names stay 0 until Create makes them, so a buffer that was
// never created, or only partly, can be destroyed too.
GlBackBuffer::~GlBackBuffer()
{
    for (const SurfaceCopy& copy : copies_)
        glDeleteTextures(1, &copy.texture);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

core::Status GlBackBuffer::Create(std::uint32_t width, std::uint32_t height)
{
    width_ = width;
    height_ = height;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // On failure the names made so far stay with the object, and the destructor releases them.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return core::Fail("the off-screen back buffer is incomplete");
    return {};
}

void GlBackBuffer::Bind(const Viewport& viewport)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // y is passed on unflipped because GL row 0 is the top of the screen in this buffer.
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDepthRange(viewport.minZ, viewport.maxZ);
}

void GlBackBuffer::Clear(std::uint32_t argb, float depth, const Viewport& viewport, const Rect& clip)
{
    Bind(viewport);
    // glClear ignores the viewport but obeys the scissor and the write masks. The scissor
    // therefore confines it to the viewport, and the masks are opened in case an earlier draw left
    // them closed.
    ScissorTo(Intersect(ViewportRect(viewport), clip));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 (argb >> 24) / 255.0f);
    glClearDepth(depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ScissorTo(clip);
}

void GlBackBuffer::Write(GlScreenQuads& quads, GLuint surfaceTexture, std::uint32_t surfaceWidth,
                         std::uint32_t surfaceHeight, const Rect& r, std::int32_t x, std::int32_t y, const Rect& clip)
{
    // Whatever the clip cuts off the target is cut off the source as well. With r = {10, 20, 110,
    // 120}, x = -5, y = 0 and a clip starting at 0, `to` is {0, 0, 95, 100} and `from` is {15, 20,
    // 110, 120}.
    const Rect to = Intersect(Rect{x, y, x + r.Width(), y + r.Height()}, clip);
    if (IsEmpty(to)) return;
    const Rect from{r.left + to.left - x, r.top + to.top - y, r.left + to.right - x, r.top + to.bottom - y};
    const Viewport whole{0, 0, width_, height_, 0.0f, 1.0f};
    Bind(whole);
    // The pixels must replace what is there, whatever their alpha.
    glDisable(GL_BLEND);
    const auto left = static_cast<float>(to.left), top = static_cast<float>(to.top);
    const auto right = static_cast<float>(to.right), bottom = static_cast<float>(to.bottom);
    const Vec2 corners[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    // Texel for pixel: the quads take their nearest texel, which makes this a copy.
    quads.Draw(surfaceTexture, surfaceWidth, surfaceHeight, from, corners, 0xFFFFFFFFu, ClipMapping::BackBuffer(whole));
}

GLuint GlBackBuffer::SurfaceTexture(const Surface& source)
{
    // The version alone is the key: neither size nor address is compared. A hit marks the copy so
    // that the next EndFrame keeps it.
    for (SurfaceCopy& copy : copies_)
        if (copy.version == source.Version()) {
            copy.used = true;
            return copy.texture;
        }
    SurfaceCopy copy{source.Version()};
    glGenTextures(1, &copy.texture);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    // No minifying filter is set here and GL's default expects mipmaps; capping the levels at 0
    // makes this single level complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(source.Width()),
                 static_cast<GLsizei>(source.Height()), 0, GL_BGRA, GL_UNSIGNED_BYTE, source.Pixels());
    copies_.push_back(copy);
    return copy.texture;
}

void GlBackBuffer::EndFrame()
{
    std::erase_if(
        copies_,
        [](SurfaceCopy& copy) {
            // Keeping a copy also clears its mark. One used in frame 1 but not in frame 2 survives
            // the first EndFrame and is deleted by the second; a new copy starts out marked, so it
            // lasts through its own frame.
            if (copy.used) {
                copy.used = false;
                return false;
            }
            glDeleteTextures(1, &copy.texture);
            return true;
        });
}

std::vector<std::uint32_t> GlBackBuffer::Read()
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
    // Row 0 is already the top row, so the result needs no flip.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels.data());
    for (std::uint32_t& p : pixels)
        p |= 0xFF000000u;
    return pixels;
}

Rect GlBackBuffer::Letterbox(std::uint32_t width, std::uint32_t height, int windowWidth, int windowHeight)
{
    // The smaller ratio wins, so both sides fit. For 1024x768 in a 1920x1080 window the ratios are
    // 1.875 and 1.40625, giving 1440x1080 at {240, 0, 1680, 1080} with bars at left and right.
    double scale = std::min(static_cast<double>(windowWidth) / width, static_cast<double>(windowHeight) / height);
    int w = static_cast<int>(width * scale + 0.5), h = static_cast<int>(height * scale + 0.5);
    int left = (windowWidth - w) / 2, top = (windowHeight - h) / 2;
    return {left, top, left + w, top + h};
}

bool GlBackBuffer::Unscaled(const Rect& box) const
{
    return box.Width() == static_cast<int>(width_) && box.Height() == static_cast<int>(height_);
}

Rect GlBackBuffer::WindowPixels(const Rect& r, int windowWidth, int windowHeight) const
{
    if (IsEmpty(r)) return {};
    const Rect box = Letterbox(width_, height_, windowWidth, windowHeight);
    // At its own size the buffer is shown pixel for pixel, so a shift is exact and needs no
    // margin.
    if (Unscaled(box)) return {box.left + r.left, box.top + r.top, box.left + r.right, box.top + r.bottom};
    // Linear filtering mixes a window pixel from the buffer pixels around its centre: a
    // buffer pixel of margin, and a window pixel more for rounding.
    const double scaleX = static_cast<double>(box.Width()) / width_;
    const double scaleY = static_cast<double>(box.Height()) / height_;
    const auto low = [](int origin, int at, double scale) {
        return static_cast<int>(std::floor(origin + (at - 1) * scale)) - 1;
    };
    const auto high = [](int origin, int at, double scale) {
        return static_cast<int>(std::ceil(origin + (at + 1) * scale)) + 1;
    };
    // In that 1920x1080 window, columns 100 to 200 reach from floor(379.2) - 1 = 378 to
    // ceil(522.7) + 1 = 524. The margins can run over the edge of the picture, hence the cut to
    // the box.
    return Intersect({low(box.left, r.left, scaleX), low(box.top, r.top, scaleY), high(box.left, r.right, scaleX),
                      high(box.top, r.bottom, scaleY)},
                     box);
}

void GlBackBuffer::PresentTo(int windowWidth, int windowHeight, const Rect& part)
{
    const Rect box = Letterbox(width_, height_, windowWidth, windowHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // The window's rows run bottom up. The blit keeps its whole mapping, so a part's pixels
    // are filtered exactly as a whole present's.
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits both the clear and the blit below. GL wants the lower edge, which is the
    // window height less `part.bottom`.
    glScissor(part.left, windowHeight - part.bottom, part.Width(), part.Height());
    // Only the bars need black: on a software GL every cleared pixel costs.
    if (Intersect(part, box) != part) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Measured from below, `top` is the larger value. Giving it to the blit as the target of
    // source row 0 turns the picture over, from top row first to GL's bottom-up window.
    const GLint bottom = windowHeight - box.bottom, top = windowHeight - box.top;
    glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), box.left, top, box.right, bottom,
                      GL_COLOR_BUFFER_BIT, Unscaled(box) ? GL_NEAREST : GL_LINEAR);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace platform
