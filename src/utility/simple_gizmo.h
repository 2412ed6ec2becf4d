#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "utility/gizmo_canvas.h"

/// Draws a solid box in the editor view, centred on its object in the object's local space.
class SimpleGizmo : public platform::Component {
public:
    glm::vec4 color{0.0f};
    glm::vec3 size{1.0f};

    /// Called when editor gizmos are drawn.
    void DrawGizmos(GizmoCanvas& canvas) const;
};
