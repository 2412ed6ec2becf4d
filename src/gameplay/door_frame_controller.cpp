/*
 * Resize first looks up the joints that are still missing, then writes local offsets computed from
 * Width and Height.
 */
#include "gameplay/door_frame_controller.h"

#include "utility/transform_find_deep.h"

namespace {

void FindIfEmpty(platform::Ref<platform::Transform>& joint, platform::Transform& root,
                 const char* name) {
    // A joint that is already set is kept, so the search by name runs only for empty references.
    if (!joint.IsValid()) joint = TransformFindDeep::FindDeep(root, name);
}

void Place(const platform::Ref<platform::Transform>& joint, const glm::vec3& local) {
    if (platform::Transform* transform = joint.Get()) transform->SetLocalPosition(local);
}

}  // namespace

void DoorFrameController::Resize() {
    FindReferences();
    // With Width 1 and Height 2 this joint goes to (0, 2, 0) and both right joints to (-1, 0, 0),
    // each measured from its own parent.
    Place(_topLeft, {0.0f, Height, 0.0f});
    Place(_bottomLeft, {-0.5f * Width, 0.0f, 0.0f});
    Place(_topRight, {-Width, 0.0f, 0.0f});
    Place(_bottomRight, {-Width, 0.0f, 0.0f});
}

void DoorFrameController::FindReferences() {
    platform::Transform& root = GetTransform();
    FindIfEmpty(_topLeft, root, kTopLeftJoint);
    FindIfEmpty(_bottomLeft, root, kBottomLeftJoint);
    FindIfEmpty(_topRight, root, kTopRightJoint);
    FindIfEmpty(_bottomRight, root, kBottomRightJoint);
}
