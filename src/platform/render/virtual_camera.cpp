/*
 * Computes a virtual camera's pose. UpdateState loads the transform into the state, places it by
 * the follow target, aims it at the look-at target and writes the raw pose back, where the next
 * run starts from it. Extensions on the same object run after each stage and edit the same state,
 * so later stages build on their changes. Enabling and disabling enter and remove the camera in
 * the world's Cameras(), which IsLive asks for the active one.
 */
#include "platform/render/virtual_camera.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera_brain.h"
#include "platform/world.h"

namespace platform {

void VirtualCamera::ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation) {
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // With the target at (0, 1, 0), forcing (0, 5, -10) stores (0, 4, -10), which the FollowOffset
    // body adds back on each update.
    if (Transform* target = follow.Get()) followOffset = position - target->Position();
    state_.rawPosition = position;
    state_.rawOrientation = glm::normalize(rotation);
}

const CameraState& VirtualCamera::UpdateState(float deltaTime, float mainFieldOfView) {
    Transform& transform = GetTransform();
    state_.rawPosition = transform.Position();
    state_.rawOrientation = transform.Rotation();
    state_.fieldOfView = fieldOfView > 0.0f ? fieldOfView : mainFieldOfView;
    // The state outlives the call, so corrections start from zero and identity here; otherwise
    // those that extensions add would pile up from frame to frame.
    state_.positionCorrection = glm::vec3(0.0f);
    state_.orientationCorrection = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);

    if (body == CameraBody::FollowOffset)
        if (Transform* target = follow.Get())
            state_.rawPosition = target->Position() + followOffset;
    RunExtensions(CameraStage::Body, deltaTime);

    if (aim == CameraAim::LookAt) {
        if (Transform* target = lookAt.Get()) {
            const glm::vec3 direction = target->Position() - state_.rawPosition;
            // A target within about 1e-6 units of the camera gives no usable direction, so the
            // transform's rotation stays.
            if (glm::dot(direction, direction) > 1e-12f)
                state_.rawOrientation = LookRotation(direction);
        }
    }
    RunExtensions(CameraStage::Aim, deltaTime);
    RunExtensions(CameraStage::Noise, deltaTime);
    RunExtensions(CameraStage::Finalize, deltaTime);

    // The raw pose is where the virtual camera is; corrections stay on top of it.
    transform.SetPosition(state_.rawPosition);
    transform.SetRotation(state_.rawOrientation);
    return state_;
}

void VirtualCamera::RunExtensions(CameraStage stage, float deltaTime) {
    // Every frame for every virtual camera: the kind is a compare, not a cast.
    for (const auto& component : GetObject().Components()) {
        if (component->Kind() != ComponentKind::CameraExtension) continue;
        auto* extension = static_cast<CameraExtension*>(component.get());
        if (extension->IsActiveAndEnabled())
            extension->PostPipelineStage(*this, stage, state_, deltaTime);
    }
}

bool VirtualCamera::IsLive() const {
    return GetWorld().Cameras().ActiveCamera() == this;
}

void VirtualCamera::OnEnable() {
    GetWorld().Cameras().Register(*this);
}

void VirtualCamera::OnDisable() {
    GetWorld().Cameras().Unregister(*this);
}

}  // namespace platform
