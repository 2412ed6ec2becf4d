#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "utility/gizmo_canvas.h"

/// Draws the box collider of its object as a solid box in the editor view. Its object needs a
/// box collider.
class BoxColliderGizmo : public platform::Component {
public:
    /// The collider to draw; when left empty, the box collider on the same object at creation.
    platform::Ref<platform::BoxCollider> boxCollider;
    glm::vec4 color{0.0f};
    /// Draw only while the object is selected in the editor.
    bool OnSelectedOnly = false;

    void OnCreate() override;
    /// Called when editor gizmos are drawn: draws unless OnSelectedOnly.
    void DrawGizmos(GizmoCanvas& canvas) const;
    /// Called when the selected object's gizmos are drawn: draws if OnSelectedOnly.
    void DrawGizmosSelected(GizmoCanvas& canvas) const;

private:
    void Draw(GizmoCanvas& canvas) const;
};
