#pragma once

#include <cstdint>
#include <string>

#include <epoxy/gl.h>

#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/sdl/GlProgram.h"

namespace platform {

// How pixels of a draw target map to clip space: clip = pixel * scale + offset.
struct ClipMapping {
    Vec2 scale, offset;
    // The back buffer (top row first) under a viewport.
    static ClipMapping BackBuffer(const Viewport& viewport);
    // A window's default framebuffer (bottom row first) of that size.
    static ClipMapping Window(int width, int height);
};

// Textured screen-space quads (sprites, text, the cursor, copies of surfaces): no depth test,
// no culling; the caller sets blending. The texture colour is multiplied by `colour`.
class GlScreenQuads {
public:
    GlScreenQuads() = default;
    ~GlScreenQuads();
    GlScreenQuads(const GlScreenQuads&) = delete;
    GlScreenQuads& operator=(const GlScreenQuads&) = delete;

    core::Status Create();
    // corners: top left, top right, bottom left, bottom right of `source`, in target pixels.
    void Draw(GLuint texture, std::uint32_t textureWidth, std::uint32_t textureHeight, const Rect& source,
              const Vec2 corners[4], std::uint32_t colour, const ClipMapping& mapping);

    // Whether the quad lays each texel of `source` on one whole pixel: filtering changes nothing.
    static bool TexelPerPixel(const Rect& source, const Vec2 corners[4]);

private:
    GlProgram program_;
    GLuint vertexArray_ = 0, buffer_ = 0, linear_ = 0, nearest_ = 0;
    GLint colourUniform_ = -1;
};

} // namespace platform
