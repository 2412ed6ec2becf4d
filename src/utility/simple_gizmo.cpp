/*
 * The matrix places the box, so it is drawn at the local origin.
 */
#include "utility/simple_gizmo.h"

#include "platform/core/transform.h"

void SimpleGizmo::DrawGizmos(GizmoCanvas& canvas) const {
    canvas.SetMatrix(GetTransform().LocalToWorldMatrix());
    canvas.SetColor(color);
    canvas.DrawCube(glm::vec3(0.0f), size);
}
