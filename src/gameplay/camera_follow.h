#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {
class SceneObject;
}

/// Keeps its camera (or camera rig) a fixed distance behind a target along the track while
/// following is on; at the end of the run swings it to a designer-placed end view in half a
/// second with a puff of smoke. The camera's x never changes while following.
class CameraFollow : public platform::Component {
public:
    /// Seconds of the swing to the end view.
    static constexpr float kEndMoveSeconds = 0.5f;

    /// What is followed (the door). Required while following.
    platform::Ref<platform::SceneObject> targetObject;
    /// Distance kept behind the target along z, world units.
    float zFollowDistance = 10.0f;
    /// Convergence rate per second: each frame closes dt * followSpeed of the gap (all of it
    /// at 1 / followSpeed seconds per frame or slower).
    float followSpeed = 10.0f;
    /// Height above the target, used only with freeYAxis.
    float yFollowDistance = 10.0f;
    /// Whether the camera's height follows the target.
    bool freeYAxis = false;
    /// The end view: the pose the camera swings to. Required by LerpCameraToPosition.
    platform::Ref<platform::Transform> endAnimationTransform;
    /// Carries the smoke particle system played at the end. Required by ShowSmoke.
    platform::Ref<platform::SceneObject> smokeParticle;

    void OnStart() override;
    /// Follows after the frame's updates, so the camera sees where the door ended this frame.
    void OnLateUpdate() override;

    void StartFollowingTarget();
    void StopFollowingTarget();
    /// Stops following, plays the smoke and tweens the camera to the end view's pose, read now.
    void LerpCameraToPosition();
    void ShowSmoke();
    /// Puts the camera back at its first-frame pose at once (ending a swing still under way);
    /// following stays as it is.
    void Clear();

    bool IsFollowing() const { return _followTarget; }

private:
    void FollowTarget();

    bool _followTarget = true;
    glm::vec3 _startPosition{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
