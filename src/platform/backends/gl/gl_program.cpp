/*
 * Builds GLSL programs from named sources held in memory and sets their uniforms. Load compiles
 * both shaders, links them and takes over the result only when every step succeeded, passing the
 * driver's log back otherwise. The static setters act on whichever program is in use, so Use has
 * to come before them.
 */
#include "platform/backends/gl/gl_program.h"

#include <cstring>
#include <string_view>

#include "platform/backends/gl/gl_api.h"

namespace platform::gl {
namespace {

// The shader files are written for OpenGL 3.3 core; WebGL 2 takes the same programs as
// GLSL ES 3.00, which wants its own version line and default precisions.
void AdaptToThisGl(std::string& source) {
#ifdef __EMSCRIPTEN__
    // GLSL ES wants the version line before anything else, so only a match at the very start is
    // replaced; a source that begins differently goes to the compiler unchanged.
    static constexpr std::string_view kDesktop = "#version 330 core";
    if (source.compare(0, kDesktop.size(), kDesktop) == 0)
        source.replace(0, kDesktop.size(),
                       "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                       "precision highp sampler2D;");
#else
    (void)source;
#endif
}

// The info log of a shader or a program, read with the matching pair of GL queries.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing zero. At least one character is kept, so an empty
    // log still yields a valid string.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, log.data());
    // Going through a C string cuts the result at the first zero, which drops the terminator from
    // the message.
    return log.c_str();
}

// Returns 0 on failure with `error` filled in; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum kind, const ShaderSources& sources, const char* name, std::string& error) {
    const std::string* source = sources.Find(name);
    if (!source) {
        error = std::string(name) + ": no such shader is built into the program";
        return 0;
    }
    std::string text = *source;
    AdaptToThisGl(text);
    const GLuint shader = glCreateShader(kind);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader, so it has to be read before the shader is deleted.
        error = std::string(name) + ": does not compile:\n" +
                InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Load(const ShaderSources& sources, const char* vertexName, const char* fragmentName,
                     std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, sources, vertexName, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, sources, fragmentName, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program, so nothing is
    // left to track on either path below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(vertexName) + " + " + fragmentName + ": do not link:\n" +
                InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    // The earlier program is dropped only now, so a failed reload leaves it working. After a
    // successful one, uniform locations must be asked again.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* name) const {
    return glGetUniformLocation(id_, name);
}

void GlProgram::SetInt(int location, int value) {
    glUniform1i(location, value);
}
void GlProgram::SetFloat(int location, float value) {
    glUniform1f(location, value);
}
void GlProgram::SetVec2(int location, float x, float y) {
    glUniform2f(location, x, y);
}
void GlProgram::SetVec3(int location, const float* value) {
    glUniform3fv(location, 1, value);
}
void GlProgram::SetVec4(int location, const float* value) {
    glUniform4fv(location, 1, value);
}
// No transposing: the 16 floats are expected column by column, as glm stores them.
void GlProgram::SetMat4(int location, const float* value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, value);
}

}  // namespace platform::gl
