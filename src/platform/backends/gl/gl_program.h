#pragma once

#include <string>

#include "platform/backends/gl/shader_sources.h"

namespace platform::gl {

/// A linked GLSL program made from a vertex and a fragment shader of the program's shader
/// sources. Needs a current OpenGL context for everything it does.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links the sources named `vertexName` and `fragmentName` ("mesh.vert");
    /// on failure returns false with the name and the compiler's log in `error` (a name the
    /// sources lack is a failure too).
    bool Load(const ShaderSources& sources, const char* vertexName, const char* fragmentName,
              std::string& error);

    void Use() const;
    /// The location of a uniform, asked of the driver (-1 when the program has none of that
    /// name). Passes ask once after Load and keep the numbers, so that a draw sets its uniforms
    /// by location, never by name.
    int Location(const char* name) const;

    // Set a uniform of the program in use by its location (-1 is ignored, as GL does).
    static void SetInt(int location, int value);
    static void SetFloat(int location, float value);
    static void SetVec2(int location, float x, float y);
    static void SetVec3(int location, const float* value);
    static void SetVec4(int location, const float* value);
    static void SetMat4(int location, const float* value);

private:
    unsigned int id_ = 0;
};

}  // namespace platform::gl
