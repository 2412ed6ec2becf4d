/*
 * Computes a mesh's bounds and vertex normals from its raw arrays, and builds ready-made boxes and
 * quads. The bounds are worked out anew on each call, so they follow edits to the positions
 * without a call to MarkChanged. For positive sizes the two builders use the same
 * counter-clockwise winding that RecalculateNormals assumes, so running it on their result keeps
 * the faces pointing the same way.
 */
#include "platform/render/mesh.h"

namespace platform {

glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    // Starts from a real vertex, since starting from zero would stretch the box of a mesh that
    // lies away from the origin.
    glm::vec3 result = positions.front();
    for (const glm::vec3& p : positions) result = glm::min(result, p);
    return result;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 result = positions.front();
    for (const glm::vec3& p : positions) result = glm::max(result, p);
    return result;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    // One or two leftover indices are ignored, and an empty list is handled without size() - 2
    // wrapping around.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Counter-clockwise seen from the front in a left-handed, y-up world.
        const glm::vec3 face = glm::cross(positions[c] - positions[a], positions[b] - positions[a]);
        // The cross product stays unnormalised: its length is twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, points straight up instead of
        // dividing by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const glm::vec3 h = size * 0.5f;
    // Each face: outward normal and two axes spanning it. Corners go (-u-v, +u-v, +u+v, -u+v);
    // they run counter-clockwise seen from outside when u is the viewer's right, which in
    // this left-handed world means (u × v) · n < 0; otherwise the triangles are flipped.
    struct Face {
        glm::vec3 normal, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& face : faces) {
        // Each face gets four vertices of its own, 24 in all, because a corner shared by three
        // faces could not hold three flat normals.
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            mesh->positions.push_back((face.normal + face.u * c.x + face.v * c.y) * h);
            mesh->normals.push_back(face.normal);
            mesh->uvs.push_back((c + 1.0f) * 0.5f);
            mesh->colors.push_back(color);
        }
        const glm::vec3 winding = glm::cross(face.u, face.v);
        if (glm::dot(winding, face.normal) > 0.0f)
            mesh->indices.insert(mesh->indices.end(),
                                 {base, base + 2, base + 1, base, base + 3, base + 2});
        else
            mesh->indices.insert(mesh->indices.end(),
                                 {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(const glm::vec2& size, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    const glm::vec2 h = size * 0.5f;
    mesh->positions = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    mesh->normals.assign(4, glm::vec3(0, 0, -1));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->colors.assign(4, color);
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace platform
