/*
 * Compiles a vertex and a fragment shader and links them into one GL program owned by the object.
 * Build stops at the first step that fails, frees what it made so far and returns the driver's log
 * as the reason, leaving program_ at 0.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

namespace platform {
namespace {

core::Outcome<GLuint> CompileStage(GLenum stage, const char* source)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return core::Fail(std::string("shader does not compile: ") + log.data());
}

} // namespace

GlProgram::~GlProgram()
{
    if (program_) glDeleteProgram(program_);
}

core::Status GlProgram::Build(const char* vertexSource, const char* fragmentSource)
{
    const core::Outcome<GLuint> compiledVertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
    if (!compiledVertex) return core::Fail(compiledVertex.Reason());
    const GLuint vertex = compiledVertex.Value();
    const core::Outcome<GLuint> compiledFragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
    if (!compiledFragment) {
        glDeleteShader(vertex);
        return core::Fail(compiledFragment.Reason());
    }
    const GLuint fragment = compiledFragment.Value();
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing so
    // before the status check covers both a good and a failed link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return {};
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the program a second time.
    program_ = 0;
    return core::Fail(std::string("shaders do not link: ") + log);
}

} // namespace platform
