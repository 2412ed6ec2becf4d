/*
 * Chooses one virtual camera per update and copies its pose to the main camera, at once or through
 * a timed blend. Virtual cameras join and leave a list of references; Update drops the dead ones,
 * advances the enabled ones, picks the winner and then eases from the pose saved at the last
 * switch towards the winner's current state.
 */
#include "platform/render/camera_brain.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/world.h"

namespace platform {

void CameraBrain::Register(VirtualCamera& camera) {
    // Removing first prevents duplicates and moves a camera that registers again to the end of the
    // list, where it wins ties of priority.
    Unregister(camera);
    cameras_.emplace_back(camera);
}

void CameraBrain::Unregister(VirtualCamera& camera) {
    const Ref<VirtualCamera> ref(camera);
    std::erase(cameras_, ref);
}

void CameraBrain::Update(World& world) {
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& camera) { return !camera.IsValid(); });

    Camera* main = world.GetScene().MainCamera();
    const float deltaTime = world.GetTime().deltaTime;
    const float mainFieldOfView = main ? main->fieldOfView : 60.0f;

    // Every enabled camera runs its pipeline, live or not, so a switch starts from a current
    // pose. Ties of priority go to the camera enabled last.
    VirtualCamera* best = nullptr;
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        VirtualCamera* camera = cameras_[i].Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        camera->UpdateState(deltaTime, mainFieldOfView);
        if (!best || camera->priority >= best->priority) best = camera;
    }

    if (!best) {
        active_.Reset();
        // With this cleared, the next camera to go live cuts in instead of blending from an old
        // pose.
        hadActive_ = false;
        blendLeft_ = 0.0f;
        return;
    }
    if (active_.Get() != best) {
        // Tests hadActive_, not active_, because the previous camera may have been destroyed. The
        // blend starts from the main camera's present pose, so a switch in the middle of a blend
        // continues without a jump.
        if (hadActive_ && blendSeconds > 0.0f && main) {
            blendFrom_.rawPosition = main->GetTransform().Position();
            blendFrom_.rawOrientation = main->GetTransform().Rotation();
            blendFrom_.fieldOfView = main->fieldOfView;
            blendLeft_ = blendSeconds;
        } else {
            blendLeft_ = 0.0f;
        }
        active_ = Ref<VirtualCamera>(best);
    }
    hadActive_ = true;
    if (!main) return;

    const CameraState& state = best->State();
    glm::vec3 position = state.FinalPosition();
    glm::quat rotation = state.FinalOrientation();
    float fieldOfView = state.fieldOfView;
    if (blendLeft_ > 0.0f) {
        blendLeft_ = std::max(0.0f, blendLeft_ - deltaTime);
        // With blendSeconds 2 and a first step of 0.5, blendLeft_ is 1.5, t is 0.25 and eased is
        // 0.15625. At blendLeft_ 0 both reach 1, which gives the target pose.
        const float t = 1.0f - blendLeft_ / blendSeconds;
        const float eased = t * t * (3.0f - 2.0f * t);
        position = glm::mix(blendFrom_.rawPosition, position, eased);
        rotation = glm::slerp(blendFrom_.rawOrientation, rotation, eased);
        fieldOfView = glm::mix(blendFrom_.fieldOfView, fieldOfView, eased);
    }
    main->GetTransform().SetPosition(position);
    main->GetTransform().SetRotation(rotation);
    main->fieldOfView = fieldOfView;
}

}  // namespace platform
