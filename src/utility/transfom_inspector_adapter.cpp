/*
 * Lets callbacks move and turn a transform without code of their own. The handlers that touch the
 * transform first ask Target for it and do nothing when it returns null. The two start-position
 * handlers share one stored vector, which OnStart fills from the world position.
 */
#include "utility/transfom_inspector_adapter.h"

namespace Varnock {

// Runs after any handler fired before the first frame, so it overwrites a position set by then.
void TransfomInspectorAdapter::OnStart() {
    if (platform::Transform* at = Target()) _startPosition = at->Position();
}

platform::Transform* TransfomInspectorAdapter::Target() {
    // Handlers bound before the first frame still act on the own transform; a target that has
    // been destroyed since is left alone.
    if (target.Id().IsNone()) target = GetTransform();
    // Null once the referenced transform is gone, hence the check in each caller.
    return target.Get();
}

void TransfomInspectorAdapter::ResetStartPosition() {
    if (platform::Transform* at = Target()) at->SetPosition(_startPosition);
}

void TransfomInspectorAdapter::ResetStartLocalPosition() {
    if (platform::Transform* at = Target()) at->SetLocalPosition(_startPosition);
}

void TransfomInspectorAdapter::ResetPosition() {
    if (platform::Transform* at = Target()) at->SetPosition(glm::vec3(0.0f));
}

void TransfomInspectorAdapter::ResetLocalPosition() {
    if (platform::Transform* at = Target()) at->SetLocalPosition(glm::vec3(0.0f));
}

void TransfomInspectorAdapter::MoveTo(glm::vec3 destination) {
    if (platform::Transform* at = Target()) at->SetPosition(destination);
}

void TransfomInspectorAdapter::MoveToLocal(glm::vec3 destination) {
    if (platform::Transform* at = Target()) at->SetLocalPosition(destination);
}

void TransfomInspectorAdapter::ResetRotation() {
    // glm's constructor takes w first, so this is the identity rotation.
    if (platform::Transform* at = Target()) at->SetRotation(glm::quat(1, 0, 0, 0));
}

void TransfomInspectorAdapter::ResetLocalRotation() {
    if (platform::Transform* at = Target()) at->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void TransfomInspectorAdapter::RotateTo(glm::vec3 rotation) {
    if (platform::Transform* at = Target()) at->SetEulerAngles(rotation);
}

void TransfomInspectorAdapter::RotateToLocal(glm::vec3 rotation) {
    if (platform::Transform* at = Target()) at->SetLocalEulerAngles(rotation);
}

}  // namespace Varnock
