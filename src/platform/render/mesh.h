#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

/// Triangles with per-vertex position, normal, texture coordinate and colour. Shared content
/// (std::shared_ptr<const Mesh>); build it, then share it between renderers.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    /// Empty, or one per position.
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    /// Three per triangle, counter-clockwise seen from the front.
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Smallest box around the positions ((0,0,0) twice when empty).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
    /// Face normals averaged per vertex.
    void RecalculateNormals();
    /// Grows on every rebuild, so a back end knows when to upload again.
    std::uint64_t Revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    /// An axis-aligned box of `size` centred on the origin, one colour, flat normals.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size,
                                     const glm::vec4& color = glm::vec4(1.0f));
    /// A quad in the x-y plane facing -z (towards a camera looking along +z), centred.
    static std::shared_ptr<Mesh> Quad(const glm::vec2& size,
                                      const glm::vec4& color = glm::vec4(1.0f));

private:
    std::uint64_t revision_ = 1;
};

}  // namespace platform
