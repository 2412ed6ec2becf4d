/*
 * Reads the street's z scale in each late update and, only when it differs from the length last
 * laid, moves to the street's position and builds a new chevron mesh.
 */
#include "effects/carpet_pattern.h"

#include "effects/club_art.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

platform::RequiredReferences CarpetPattern::Required() const {
    return {platform::Require("street", street)};
}

void CarpetPattern::OnLateUpdate() {
    const platform::Transform* stretched = street.Get();
    if (!stretched) return;
    const float length = stretched->LocalScale().z;
    // `laid_` starts at -1, so the first positive scale counts as a change.
    if (length == laid_) return;
    laid_ = length;
    GetTransform().SetLocalPosition(stretched->LocalPosition());
    if (auto* renderer = GetObject().GetComponent<platform::MeshRenderer>())
        renderer->mesh = club_art::CarpetChevrons(length, width, spacing);
}
