#pragma once

#include <cstdint>
#include <string>

#include <epoxy/gl.h>

#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/ScreenBounds.h"
#include "platform/sdl/GlScreenQuads.h"

namespace platform {

// Where meshes are drawn when multisampling is on: a multisampled layer, transparent until a
// mesh covers it, resolved and laid over the back buffer (premultiplied) before anything else
// is drawn or the frame is shown. Edges of characters then blend with the picture behind them.
// The layer's depth lasts the whole frame, so meshes drawn apart still hide each other.
// Only the pixels meshes can reach are cleared, resolved and laid over: a full-screen
// multisampled layer costs a software renderer more than everything else in a frame.
class GlMeshLayer {
public:
    static constexpr GLsizei kSamples = 4;

    GlMeshLayer() = default;
    ~GlMeshLayer();
    GlMeshLayer(const GlMeshLayer&) = delete;
    GlMeshLayer& operator=(const GlMeshLayer&) = delete;

    // Takes the layer's size; its buffers are made by the first Ready, so a device that never
    // multisamples (a software GL's default) never holds them (24 MiB at 1024x768).
    void Create(std::uint32_t width, std::uint32_t height);
    // Makes the buffers if not yet made; false (said once on stderr) when the GL cannot.
    bool Ready();
    // A redraw of the pixels in `clip` begins: nothing of the layer is clean, and its clears
    // keep inside `clip` (the scissor the caller set).
    void BeginRedraw(const Rect& clip);
    // Makes the layer the draw target for a mesh that covers at most `bounds` (screen pixels),
    // first clearing the colour and depth there that this frame has not cleared yet.
    void Bind(const Viewport& viewport, const Rect& bounds);
    // Clears colour and depth: a new frame. Done by the next Bind, so no mesh means no clear.
    void Clear(float depth);
    // Lays what was drawn over the currently bound target; nothing when nothing was drawn.
    void Flush(GlScreenQuads& quads, const ClipMapping& mapping);
    bool Pending() const { return !IsEmpty(colourClean_); }

private:
    core::Status Allocate();

    std::uint32_t width_ = 0, height_ = 0;
    bool tried_ = false;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolved_ = 0;
    void ClearOutside(const Rect& done, const Rect& wanted, GLbitfield buffer);

    Rect colourClean_; // cleared since the last flush: holds the meshes not yet laid over
    Rect depthClean_;  // cleared to clearDepth_ since the last Clear
    Rect clip_;
    float clearDepth_ = 1.0f;
};

} // namespace platform
