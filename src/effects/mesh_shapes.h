#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

/// Builds one mesh out of several rounded shapes, each in its own colour (the vertex colour, which
/// the lit shader multiplies by the material's "_Color"). Every look of the game is made of a
/// few such meshes shared by all instances, so a crowd of people costs a handful of meshes.
/// Shapes are placed by `place` (a model matrix in the mesh's own space); triangles face out.
class MeshShapes {
public:
    /// A box of `size` centred on the origin whose edges are rounded by `radius` (clamped to half
    /// the smallest side). A radius of half the two smaller sides makes a capsule.
    MeshShapes& RoundedBox(const glm::vec3& size, float radius, const glm::vec4& color,
                           const glm::mat4& place = glm::mat4(1.0f));
    /// An ellipsoid of `radii` centred on the origin, in `rings` x `segments` quads (small
    /// details need few).
    MeshShapes& Ellipsoid(const glm::vec3& radii, const glm::vec4& color,
                          const glm::mat4& place = glm::mat4(1.0f), int rings = 7,
                          int segments = 10);
    /// A cylinder standing on the origin along y, with caps; `topRadius` differs for a cone.
    MeshShapes& Cylinder(float radius, float topRadius, float height, const glm::vec4& color,
                         const glm::mat4& place = glm::mat4(1.0f), int segments = 14);

    /// The mesh so far (smooth normals per shape).
    std::shared_ptr<platform::Mesh> Build(std::string name) const;

    /// Placement helpers: a translation, optionally rotated (Euler degrees, the engine's order).
    static glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f));

private:
    // Appends a triangle so that it faces along `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                         const glm::mat4& place);

    platform::Mesh mesh_;
};
