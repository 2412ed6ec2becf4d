/*
 * Resolves the collider once at creation. The two gizmo callbacks test OnSelectedOnly in opposite
 * ways, so just one of them reaches Draw for a given setting.
 */
#include "utility/box_collider_gizmo.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

void BoxColliderGizmo::OnCreate() {
    if (boxCollider.Id().IsNone()) boxCollider = GetObject().GetComponent<platform::BoxCollider>();
}

void BoxColliderGizmo::DrawGizmos(GizmoCanvas& canvas) const {
    if (!OnSelectedOnly) Draw(canvas);
}

void BoxColliderGizmo::DrawGizmosSelected(GizmoCanvas& canvas) const {
    if (OnSelectedOnly) Draw(canvas);
}

void BoxColliderGizmo::Draw(GizmoCanvas& canvas) const {
    const platform::BoxCollider* collider = boxCollider.Get();
    if (!collider) return;
    // The cube's centre and size are given in local space, so the object's matrix must be set
    // before drawing.
    canvas.SetMatrix(GetTransform().LocalToWorldMatrix());
    canvas.SetColor(color);
    canvas.DrawCube(collider->center, collider->size);
}
