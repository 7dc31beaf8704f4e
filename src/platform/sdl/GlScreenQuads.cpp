/*
 * Draws textured, tinted quads with one shader program and one four-vertex buffer that is refilled
 * for each quad. Create must succeed, with the GL context current, before Draw is used. Corners
 * come in pixels, and a ClipMapping turns them into clip coordinates for a back-buffer viewport or
 * for the window. Draw leaves the framebuffer, GL viewport, blending and scissor as the caller set
 * them.
 */
#include "platform/sdl/GlScreenQuads.h"

#include <cmath>

namespace platform {
namespace {

const char* const kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
out vec2 v_uv;
void main()
{
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* const kQuadFragmentShader = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_colour;
out vec4 o_colour;
void main()
{
    o_colour = texture(u_texture, v_uv) * u_colour;
}
)";

bool IsWhole(float v)
{
    return std::floor(v) == v;
}

GLuint MakeSampler(GLint filter)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

} // namespace

ClipMapping ClipMapping::BackBuffer(const Viewport& v)
{
    // The back buffer's rows run top down in GL, so screen y grows with clip y.
    float sx = 2.0f / static_cast<float>(v.width), sy = 2.0f / static_cast<float>(v.height);
    // Pixel v.x lands on clip -1 and v.x + v.width on 1: with x 100 and width 200, sx is 0.01 and
    // the offset -2, so 100 gives -1 and 300 gives 1. Neither size may be 0.
    return {{sx, sy}, {-1.0f - static_cast<float>(v.x) * sx, -1.0f - static_cast<float>(v.y) * sy}};
}

ClipMapping ClipMapping::Window(int width, int height)
{
    float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
    // Clip y points up while window rows count down, hence the negative scale: at height 480, y 0
    // gives 1 and y 480 gives -1.
    return {{sx, -sy}, {-1.0f, 1.0f}};
}

GlScreenQuads::~GlScreenQuads()
{
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (linear_) glDeleteSamplers(1, &linear_);
    if (nearest_) glDeleteSamplers(1, &nearest_);
}

core::Status GlScreenQuads::Create()
{
    if (core::Status built = program_.Build(kQuadVertexShader, kQuadFragmentShader); !built) return built;
    colourUniform_ = program_.Uniform("u_colour");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so buffer_ must be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    linear_ = MakeSampler(GL_LINEAR);
    nearest_ = MakeSampler(GL_NEAREST);
    return {};
}

// True only for an upright, unflipped, unscaled quad on whole pixels: a 32 by 16 source at (10, 5)
// must end at (42, 21).
bool GlScreenQuads::TexelPerPixel(const Rect& source, const Vec2 corners[4])
{
    const Vec2 &topLeft = corners[0], &topRight = corners[1], &bottomLeft = corners[2], &bottomRight = corners[3];
    return IsWhole(topLeft.x) && IsWhole(topLeft.y) && topRight.y == topLeft.y && bottomLeft.x == topLeft.x &&
           topRight.x - topLeft.x == static_cast<float>(source.Width()) &&
           bottomLeft.y - topLeft.y == static_cast<float>(source.Height()) && bottomRight.x == topRight.x &&
           bottomRight.y == bottomLeft.y;
}

void GlScreenQuads::Draw(GLuint texture, std::uint32_t textureWidth, std::uint32_t textureHeight, const Rect& source,
                         const Vec2 corners[4], std::uint32_t colour, const ClipMapping& mapping)
{
    float u0 = static_cast<float>(source.left) / static_cast<float>(textureWidth);
    float u1 = static_cast<float>(source.right) / static_cast<float>(textureWidth);
    float v0 = static_cast<float>(source.top) / static_cast<float>(textureHeight);
    float v1 = static_cast<float>(source.bottom) / static_cast<float>(textureHeight);
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    float vertices[16];
    for (int i = 0; i < 4; ++i) {
        vertices[i * 4 + 0] = corners[i].x * mapping.scale.x + mapping.offset.x;
        vertices[i * 4 + 1] = corners[i].y * mapping.scale.y + mapping.offset.y;
        vertices[i * 4 + 2] = uvs[i][0];
        vertices[i * 4 + 3] = uvs[i][1];
    }
    glUseProgram(program_.Id());
    // The alpha sits in the top byte, but the shader takes it last: 0x80FF0000 becomes (1, 0, 0,
    // 0.502).
    glUniform4f(colourUniform_, ((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                (colour & 0xFF) / 255.0f, (colour >> 24) / 255.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // On a software GL a bilinear fetch costs about twice a nearest one, for the same colour
    // when every pixel's centre falls on a texel's.
    glBindSampler(0, TexelPerPixel(source, corners) ? nearest_ : linear_);
    glDisable(GL_DEPTH_TEST);
    // The two mappings wind the same quad in opposite directions, so culling could drop it under
    // one of them.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    // A vertex array does not keep the GL_ARRAY_BUFFER binding, which the upload below needs.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    // The strip's triangles, corners 0-1-2 and 1-2-3, fill the quad only in the order top left,
    // top right, bottom left, bottom right.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

} // namespace platform
