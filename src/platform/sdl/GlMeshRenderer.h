#pragma once

#include <cstdint>
#include <string>

#include <epoxy/gl.h>

#include "platform/Math.h"
#include "platform/RenderDeviceState.h"
#include "platform/sdl/GlProgram.h"

namespace platform {

// The one vertex layout the 3D path draws: position, diffuse colour (0xAARRGGBB), texture
// coordinates.
struct GlVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t colour = 0xFFFFFFFFu;
    float u = 0, v = 0;
};

struct GlDrawSetup {
    Matrix worldViewProjection;
    GLuint texture = 0; // 0: untextured (the vertex colour alone)
    BlendState blend;
    bool depthTest = true;
    bool layered = false; // into the premultiplied mesh layer: alpha accumulates coverage
};

// Triangles transformed by world * view * projection in the row-vector, left-handed,
// depth-in-[0,1] convention, converted to GL's clip space in the shader. As on the device it
// stands in for, triangles that run counter-clockwise on screen are culled and depth is
// tested less-or-equal.
class GlMeshRenderer {
public:
    GlMeshRenderer() = default;
    ~GlMeshRenderer();
    GlMeshRenderer(const GlMeshRenderer&) = delete;
    GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

    core::Status Create();
    // indices null: the vertices in order.
    void Draw(GLenum mode, const GlVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* indices,
              std::uint32_t indexCount, const GlDrawSetup& setup);

private:
    GlProgram program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, sampler_ = 0, whiteTexture_ = 0;
    GLint matrixUniform_ = -1;
};

} // namespace platform
