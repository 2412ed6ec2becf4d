#pragma once

#include <string>
#include <vector>

#include "platform/sdl/shader_sources.h"

namespace platform::sdl {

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
    /// The location of a uniform (-1 when the program has none of that name); looked up once.
    int Location(const char* name);

    void SetInt(const char* name, int value);
    void SetFloat(const char* name, float value);
    void SetVec2(const char* name, float x, float y);
    void SetVec3(const char* name, const float* value);
    void SetVec4(const char* name, const float* value);
    void SetMat3(const char* name, const float* value);
    void SetMat4(const char* name, const float* value);

private:
    struct Uniform {
        const char* name;
        int location;
    };
    unsigned int id_ = 0;
    std::vector<Uniform> uniforms_;
};

}  // namespace platform::sdl
