#pragma once

#include <glm/glm.hpp>

/// Where editor aids draw: the level authoring tool's view implements it. The game never
/// draws gizmos.
class GizmoCanvas {
public:
    virtual ~GizmoCanvas() = default;
    /// Space of the shapes drawn next (object to world).
    virtual void SetMatrix(const glm::mat4& matrix) = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
    /// A solid box of `size` centred on `center`, in the present matrix's space.
    virtual void DrawCube(const glm::vec3& center, const glm::vec3& size) = 0;
};
