#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/Surface.h"
#include "platform/sdl/GlScreenQuads.h"

namespace platform {

// The off-screen 1024x768 target the game draws into: a colour texture and a depth buffer.
// It is stored top row first (GL row 0 is the screen's top), so surface rows upload and read
// back without flipping; the 3D and 2D paths flip y in clip space to match.
class GlBackBuffer {
public:
    GlBackBuffer() = default;
    ~GlBackBuffer();
    GlBackBuffer(const GlBackBuffer&) = delete;
    GlBackBuffer& operator=(const GlBackBuffer&) = delete;

    bool Create(std::uint32_t width, std::uint32_t height, std::string* error);
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }

    // Makes it the draw target with the viewport (in screen pixels, top left origin).
    void Bind(const Viewport& viewport);
    // Both leave the scissor at `clip`, the pixels being redrawn.
    void Clear(std::uint32_t argb, float depth, const Viewport& viewport, const Rect& clip);
    // A texture holding the pixels of a CPU surface of the back buffer's format, made once per
    // version of the surface and kept while frames write it.
    GLuint SurfaceTexture(const Surface& source);
    // Copies the rectangle of such a texture (of the surface's size) to screen (x, y), as is,
    // where it meets `clip`. It is drawn, not copied between images: on a software GL a copy
    // into the draw target waits for every draw before it to be rasterised.
    void Write(GlScreenQuads& quads, GLuint surfaceTexture, std::uint32_t surfaceWidth, std::uint32_t surfaceHeight,
               const Rect& sourceRect, std::int32_t x, std::int32_t y, const Rect& clip);
    // Lets go of the copies of surfaces no frame has written since the one before.
    void EndFrame();
    // 0xAARRGGBB words, top row first, alpha forced opaque.
    std::vector<std::uint32_t> Read();

    // Where the buffer lands in a window of that size: scaled to fit, centred, aspect kept.
    static Rect Letterbox(std::uint32_t width, std::uint32_t height, int windowWidth, int windowHeight);
    // The window pixels that a change to the buffer's pixels in `r` reaches, filtering
    // included (top left origin, inside the letterbox).
    Rect WindowPixels(const Rect& r, int windowWidth, int windowHeight) const;
    // Scales the buffer into the default framebuffer (black bars around it), writing only the
    // window pixels in `part` (top left origin); they come out as a whole present gives them.
    void PresentTo(int windowWidth, int windowHeight, const Rect& part);

private:
    // A surface's pixels as a texture, uploaded once per version of the surface.
    struct SurfaceCopy {
        std::uint64_t version = 0;
        GLuint texture = 0;
        bool used = true;
    };

    // Whether the letterbox `box` holds the buffer at its own size.
    bool Unscaled(const Rect& box) const;

    std::uint32_t width_ = 0, height_ = 0;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    // A room's background is written to the buffer every frame: converting its pixels for the
    // GL each time costs a software GL a few milliseconds, drawing a texture very little.
    std::vector<SurfaceCopy> copies_;
};

} // namespace platform
