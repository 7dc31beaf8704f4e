#pragma once

#include <string>

#include <epoxy/gl.h>

#include "core/Outcome.h"

namespace platform {

// A linked vertex and fragment shader pair.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Why not, when a stage does not compile or the pair does not link.
    core::Status Build(const char* vertexSource, const char* fragmentSource);
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

} // namespace platform
