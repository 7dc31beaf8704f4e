#pragma once

#include <cstdint>
#include <string>

#include <epoxy/gl.h>

#include "platform/Math.h"
#include "platform/sdl/GlScreenQuads.h"

namespace platform {

// Where meshes are drawn when multisampling is on: a multisampled layer, transparent until a
// mesh covers it, resolved and laid over the back buffer (premultiplied) before anything else
// is drawn or the frame is shown. Edges of characters then blend with the picture behind them.
// The layer's depth lasts the whole frame, so meshes drawn apart still hide each other.
class GlMeshLayer {
public:
    static constexpr GLsizei kSamples = 4;

    GlMeshLayer() = default;
    ~GlMeshLayer();
    GlMeshLayer(const GlMeshLayer&) = delete;
    GlMeshLayer& operator=(const GlMeshLayer&) = delete;

    bool Create(std::uint32_t width, std::uint32_t height, std::string* error);
    // Makes the layer the draw target, first clearing its colour when it holds nothing yet and
    // its depth when a Clear asked for it.
    void Bind(const Viewport& viewport);
    // Clears colour and depth: a new frame. Done by the next Bind, so no mesh means no clear.
    void Clear(float depth);
    // Lays what was drawn over the currently bound target; nothing when nothing was drawn.
    void Flush(GlScreenQuads& quads, const ClipMapping& mapping);
    bool Pending() const { return pending_; }

private:
    std::uint32_t width_ = 0, height_ = 0;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolved_ = 0;
    bool pending_ = false;   // the colour holds meshes not yet laid over the back buffer
    bool depthStale_ = true; // the depth waits for a clear to clearDepth_
    float clearDepth_ = 1.0f;
};

} // namespace platform
