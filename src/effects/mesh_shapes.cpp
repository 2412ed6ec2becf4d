/*
 * Appends primitive shapes to one growing mesh and hands out copies of it. Each shape sends its
 * points through Vertex, which places them and turns their normals, then joins them through
 * Triangle, which chooses the winding from an outward direction. Indices count through the whole
 * mesh, so a shape has to remember where its own vertices begin. The shape methods return the
 * builder so that calls chain; shapes that overlap are neither merged nor cut.
 */
#include "effects/mesh_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"

namespace {

// The tangent samples across one face of a rounded box: the flat middle in one step and one
// step over each rounded band, so an edge bends in two smooth-shaded steps between two faces.
std::array<float, 4> FaceSamples(float half, float inner) {
    // A half of 0.5 with an inner of 0.4 gives -0.5, -0.4, 0.4 and 0.5. At zero radius the outer
    // pairs coincide, and Triangle drops their empty strips.
    return {-half, -inner, inner, half};
}

}  // namespace

glm::mat4 MeshShapes::At(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    // The rotation acts first, about the shape's own origin, and the translation second, so
    // `position` itself is not rotated.
    return glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(platform::QuatFromEuler(eulerDegrees));
}

std::uint32_t MeshShapes::Vertex(const glm::vec3& position, const glm::vec3& normal,
                                 const glm::vec4& color, const glm::mat4& place) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, so
    // `place` must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    mesh_.positions.push_back(glm::vec3(place * glm::vec4(position, 1.0f)));
    const glm::vec3 n = normalMatrix * normal;
    const float length = glm::length(n);
    // A normal of zero length becomes straight up instead of being divided by zero.
    mesh_.normals.push_back(length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f));
    mesh_.uvs.emplace_back(0.5f, 0.5f);
    mesh_.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshShapes::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                          const glm::vec3& outward) {
    // These references stay valid because only the index list grows below.
    const glm::vec3& pa = mesh_.positions[a];
    const glm::vec3& pb = mesh_.positions[b];
    const glm::vec3& pc = mesh_.positions[c];
    // The engine's front face: cross(c - a, b - a) points out (see Mesh::RecalculateNormals).
    const glm::vec3 face = glm::cross(pc - pa, pb - pa);
    // The squared length is tested, so the limit corresponds to an area of about 5e-8.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate, at a pole
    // Swapping the last two corners reverses the winding, so callers may pass corners in either
    // order and `outward` decides.
    if (glm::dot(face, outward) >= 0.0f)
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    else
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
}

MeshShapes& MeshShapes::RoundedBox(const glm::vec3& size, float radius, const glm::vec4& color,
                                   const glm::mat4& place) {
    // The floor keeps each half extent positive, so the upper bound of the clamp below can't fall
    // under its lower bound.
    const glm::vec3 half = 0.5f * glm::max(size, glm::vec3(1e-4f));
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - glm::vec3(r);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    // Each face is a grid on the box of `half`; each grid point moves onto the rounded surface:
    // the nearest point of the inner box plus `r` along the way out.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order: for y (1), u is z (2) and v is x (0).
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const auto us = FaceSamples(half[u], inner[u]);
            const auto vs = FaceSamples(half[v], inner[v]);
            // Faces don't share vertices. Along a common edge both work out the same point and
            // normal while `r` is positive, so the shading runs on; at zero radius each face keeps
            // its own axis normal and the edge looks hard.
            const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
            for (float sv : vs)
                for (float su : us) {
                    glm::vec3 q(0.0f);
                    q[axis] = sign * half[axis];
                    q[u] = su;
                    q[v] = sv;
                    // With a half of 0.5 and a radius of 0.1, the corner (0.5, 0.5, 0.5) has its
                    // core at 0.4 on each axis and ends up at about 0.458 on each.
                    const glm::vec3 core = glm::clamp(q, -inner, inner);
                    glm::vec3 out = q - core;
                    const float length = glm::length(out);
                    glm::vec3 normal(0.0f);
                    // The face's own axis serves when the point already lies on the inner box,
                    // where `out` has no direction.
                    normal[axis] = sign;
                    if (length > 1e-6f) normal = out / length;
                    Vertex(core + normal * r, normal, color, place);
                }
            glm::vec3 faceNormal(0.0f);
            faceNormal[axis] = sign;
            const glm::vec3 outward = normalMatrix * faceNormal;
            const auto n = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < n; ++i) {
                    // Vertices lie row by row along u, four to a row, so `a + n` is one step along
                    // v. Cell i = 1, j = 2 starts at base + 9.
                    const std::uint32_t a = base + j * n + i;
                    Triangle(a, a + 1, a + n + 1, outward);
                    Triangle(a, a + n + 1, a + n, outward);
                }
        }
    }
    return *this;
}

MeshShapes& MeshShapes::Ellipsoid(const glm::vec3& radii, const glm::vec4& color,
                                  const glm::mat4& place, int rings, int segments) {
    // Two rings and three segments are the fewest that still enclose a volume.
    const int kRings = std::max(2, rings);
    const int kSegments = std::max(3, segments);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int ring = 0; ring <= kRings; ++ring) {
        const float polar = std::numbers::pi_v<float> * ring / kRings;
        // The last column repeats the first one's place, so a ring holds kSegments + 1 vertices
        // and the quads need no wrap-around.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = 2.0f * std::numbers::pi_v<float> * segment / kSegments;
            const glm::vec3 unit(std::sin(polar) * std::cos(around), std::cos(polar),
                                 std::sin(polar) * std::sin(around));
            // A point divided by the radii gives the direction of the ellipsoid's normal, and
            // Vertex brings it to unit length. For radii (2, 1, 1) the unit point (0.71, 0.71, 0)
            // gives about (0.35, 0.71, 0). No radius may be zero.
            Vertex(unit * radii, unit / radii, color, place);
        }
    }
    const auto n = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(kRings); ++ring)
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(kSegments);
             ++segment) {
            const std::uint32_t a = base + ring * n + segment;
            const glm::vec3 outward = normalMatrix * (mesh_.normals[a] + mesh_.normals[a + n + 1]);
            // On the top ring `a` and `a + 1` coincide, so this triangle is dropped and its
            // partner closes the pole; at the bottom the partner collapses instead.
            Triangle(a, a + 1, a + n + 1, outward);
            Triangle(a, a + n + 1, a + n, outward);
        }
    return *this;
}

MeshShapes& MeshShapes::Cylinder(float radius, float topRadius, float height,
                                 const glm::vec4& color, const glm::mat4& place, int segments) {
    segments = std::max(3, segments);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    // Tilts the side normals to match a cone. Radius 1, top 0 and height 2 give 0.5, and (1, 0.5)
    // is perpendicular to the side's direction (-1, 2).
    const float slope = (radius - topRadius) / std::max(height, 1e-4f);
    const auto side = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float around = 2.0f * std::numbers::pi_v<float> * i / segments;
        const glm::vec3 ring(std::cos(around), 0.0f, std::sin(around));
        const glm::vec3 normal = glm::normalize(ring + glm::vec3(0.0f, slope, 0.0f));
        Vertex(ring * radius, normal, color, place);
        Vertex(ring * topRadius + glm::vec3(0.0f, height, 0.0f), normal, color, place);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // The loop above adds a bottom and a top vertex per step, so `a` is a bottom one, `a + 1`
        // the top one over it and `a + 2` the next bottom one.
        const std::uint32_t a = side + 2 * i;
        const glm::vec3 outward = normalMatrix * mesh_.normals[a];
        Triangle(a, a + 2, a + 3, outward);
        Triangle(a, a + 3, a + 1, outward);
    }
    for (float y : {0.0f, height}) {
        const float r = y > 0.0f ? topRadius : radius;
        // An end drawn to a point has no area to close.
        if (r <= 0.0f) continue;
        const glm::vec3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        // The caps get vertices of their own, since a rim vertex of the side carries a sideways
        // normal and would smear the shading across the edge.
        const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, color, place);
        for (int i = 0; i <= segments; ++i) {
            const float around = 2.0f * std::numbers::pi_v<float> * i / segments;
            Vertex({std::cos(around) * r, y, std::sin(around) * r}, normal, color, place);
        }
        // The rim follows the centre directly, from centre + 1 on, with its first point repeated
        // at the end to close the fan.
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            Triangle(centre, centre + 1 + i, centre + 2 + i, normalMatrix * normal);
    }
    return *this;
}

std::shared_ptr<platform::Mesh> MeshShapes::Build(std::string name) const {
    // Copies the builder's mesh, so the builder can go on adding shapes after this.
    auto mesh = std::make_shared<platform::Mesh>(mesh_);
    mesh->name = std::move(name);
    mesh->MarkChanged();
    return mesh;
}
