/*
 * Collects quads as plain floats and streams them to the GPU in one draw. PushQuad turns each quad
 * into six vertices at the end of a shared list; Flush uploads the list, draws it and empties it
 * for the next batch. Load has to succeed before the first Flush, since it makes the program, the
 * vertex array and the buffer that Flush binds.
 */
#include "platform/backends/gl/billboard_batch.h"

#include <glm/gtc/type_ptr.hpp>
#include "platform/backends/gl/gl_api.h"

namespace platform::gl {
namespace {

// Floats per vertex: position, uv, colour.
constexpr int kBillboardStride = 9;

}  // namespace

// Needs the GL context to be current still. GL ignores the name 0, so a batch whose Load failed
// early can be destroyed too.
BillboardBatch::~BillboardBatch() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

bool BillboardBatch::Load(const ShaderSources& shaders, std::string& error) {
    if (!program_.Load(shaders, "billboard.vert", "billboard.frag", error)) return false;
    viewProjectionLocation_ = program_.Location("u_viewProjection");
    roundLocation_ = program_.Location("u_round");
    // Room for the quads of a busy frame (every wall hit's puffs at once), so that drawing them
    // never grows the list in play.
    constexpr std::size_t kQuads = 2048;
    // 2048 quads of 6 vertices with 9 floats make 110592 floats. This is only the CPU list; the GL
    // buffer gets its storage in Flush.
    vertices_.reserve(kQuads * 6 * kBillboardStride);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers are set, because each pointer records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // 36 bytes per vertex: position at byte 0, uv at 12, colour at 20. PushVertex writes its
    // floats in this same order.
    const GLsizei stride = sizeof(float) * kBillboardStride;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(sizeof(float) * 5));
    glBindVertexArray(0);
    return true;
}

void BillboardBatch::PushVertex(const glm::vec3& p, glm::vec2 uv, const glm::vec4& c) {
    const float values[kBillboardStride] = {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), values, values + kBillboardStride);
}

// The corners must go round the edge of the quad, because both triangles share the diagonal from a
// to c.
void BillboardBatch::PushQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              const glm::vec3& d, const glm::vec4& colorAB,
                              const glm::vec4& colorCD) {
    // Two triangles.
    PushVertex(a, {0, 0}, colorAB);
    PushVertex(b, {1, 0}, colorAB);
    PushVertex(c, {1, 1}, colorCD);
    PushVertex(a, {0, 0}, colorAB);
    PushVertex(c, {1, 1}, colorCD);
    PushVertex(d, {0, 1}, colorCD);
}

bool BillboardBatch::Flush(const glm::mat4& viewProjection, bool round) {
    if (vertices_.empty()) return false;
    program_.Use();
    GlProgram::SetMat4(viewProjectionLocation_, glm::value_ptr(viewProjection));
    GlProgram::SetInt(roundLocation_, round);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(float);
    // Grown with room to spare, so a batch that grows a little does not reallocate each frame.
    if (bytes > capacity_) {
        // Starting from no storage, a batch of one quad (216 bytes) reserves 432, so two quads fit
        // next time. The buffer keeps its name, so the vertex array stays valid.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kBillboardStride));
    // Clearing keeps the list's memory for the next batch.
    vertices_.clear();
    return true;
}

}  // namespace platform::gl
