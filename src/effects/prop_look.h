#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {
class Mesh;
}

/// The look of a prop: one mesh whose vertex colours carry the prop's three colours, standing on
/// y = 0 inside a box of `size` and facing +z. Shapes: "bottle", "sticks", "sushi", "crate",
/// "books", "bag", and the plain "box", "cylinder" and "sphere". An unknown shape is a rounded box.
std::shared_ptr<platform::Mesh> PropMesh(std::string_view shape, const glm::vec3& size,
                                         const glm::vec3& primary, const glm::vec3& secondary,
                                         const glm::vec3& accent);

/// The shapes PropMesh knows.
bool IsPropShape(std::string_view shape);
