#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backends/gl/gl_program.h"

namespace platform::gl {

/// Quads in world space (line strips, particles) gathered on the CPU and drawn with one call,
/// blended as the caller set it up. The vertex storage and the GL buffer grow to the largest
/// batch and are kept, so a steady frame allocates nothing.
class BillboardBatch {
public:
    BillboardBatch() = default;
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    /// Loads the billboard program from the shader sources and makes the vertex array; false with
    /// the file and the compiler's log in `error`.
    bool Load(const ShaderSources& shaders, std::string& error);

    /// One quad: a-b at one end in `colorAB`, c-d at the other in `colorCD` (uv v from 0 to 1).
    void PushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec4& colorAB, const glm::vec4& colorCD);
    /// Draws what was pushed, if anything, and empties the batch. `round` makes each quad a
    /// soft disc.
    /// Returns whether it drew (one draw call).
    bool Flush(const glm::mat4& viewProjection, bool round);

private:
    void PushVertex(const glm::vec3& p, glm::vec2 uv, const glm::vec4& c);

    GlProgram program_;
    int viewProjectionLocation_ = -1;
    int roundLocation_ = -1;
    unsigned int vao_ = 0;
    unsigned int vbo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<float> vertices_;
};

}  // namespace platform::gl
