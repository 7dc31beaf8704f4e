/*
 * Uploads vertices and optional indices and draws them as triangles with one shader, into the
 * framebuffer, viewport and scissor the caller has set. Create must succeed before Draw; it
 * records the vertex layout and index buffer binding in a vertex array that Draw binds again. Draw
 * sets its own blend, depth and culling state, so it does not depend on earlier draws for these,
 * but it switches off only culling afterwards.
 */
#include "platform/sdl/GlMeshRenderer.h"

#include <cstddef>

#include "platform/sdl/GlBlend.h"

namespace platform {
namespace {

// Row vectors times M equal M's transpose times column vectors, and uploading the row-major
// array as a column-major mat4 is exactly that transpose. The back buffer is stored top row
// first, hence the negated y; depth 0..1 becomes GL's -1..1.
const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_matrix;
out vec4 v_colour;
out vec2 v_uv;
void main()
{
    vec4 p = u_matrix * vec4(a_position, 1.0);
    gl_Position = vec4(p.x, -p.y, 2.0 * p.z - p.w, p.w);
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

const char* const kMeshFragmentShader = R"(#version 330 core
in vec4 v_colour;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_colour;
void main()
{
    o_colour = v_colour * texture(u_texture, v_uv);
}
)";

} // namespace

GlMeshRenderer::~GlMeshRenderer()
{
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (sampler_) glDeleteSamplers(1, &sampler_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// The shaders come first, so a failed build returns before a buffer or texture exists and the
// destructor finds zeros.
core::Status GlMeshRenderer::Create()
{
    if (core::Status built = program_.Build(kMeshVertexShader, kMeshFragmentShader); !built) return built;
    matrixUniform_ = program_.Uniform("u_matrix");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding. It does not remember GL_ARRAY_BUFFER itself; the
    // attribute calls below capture that buffer one by one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    // GL_BGRA reads the four bytes as blue, green, red, alpha, which is how 0xAARRGGBB lies in
    // little-endian memory, and GL_TRUE scales 255 to 1.0. So 0x80FF0000 reaches the shader as red
    // 1.0 with alpha about 0.5.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
    glBindVertexArray(0);

    // A bound sampler object overrides the filter and wrap settings of the texture itself, so
    // meshes repeat and filter linearly whichever texture they use.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    return {};
}

void GlMeshRenderer::Draw(GLenum mode, const GlVertex* vertices, std::uint32_t vertexCount,
                          const std::uint32_t* indices, std::uint32_t indexCount, const GlDrawSetup& setup)
{
    glUseProgram(program_.Id());
    glUniformMatrix4fv(matrixUniform_, 1, GL_FALSE, &setup.worldViewProjection.m[0][0]);
    glActiveTexture(GL_TEXTURE0);
    // The white texel multiplies the vertex colour by one, so untextured meshes need no second
    // shader.
    glBindTexture(GL_TEXTURE_2D, setup.texture ? setup.texture : whiteTexture_);
    glBindSampler(0, sampler_);
    if (setup.layered)
        ApplyLayerBlendState(setup.blend);
    else
        ApplyBlendState(setup.blend);
    if (setup.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    } else {
        // With the depth test off GL writes no depth either, so the depth mask needs no change
        // here.
        glDisable(GL_DEPTH_TEST);
    }
    // Clockwise on screen is front; the y flip in the shader makes that counter-clockwise here.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);

    glBindVertexArray(vertexArray_);
    // Bound again because glBufferData works on this binding, which the vertex array does not
    // restore.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // New storage replaces the old at each draw, so draws still in flight keep their data. The
    // attribute pointers stay valid, as they name the buffer and offsets, not the storage.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(GlVertex)), vertices, GL_STREAM_DRAW);
    if (indices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices,
                     GL_STREAM_DRAW);
        // With an index buffer bound, the null pointer means byte offset 0 in it.
        glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    } else {
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertexCount));
    }
    // Unbound so that an index buffer bound later by other code does not change this vertex array.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

} // namespace platform
