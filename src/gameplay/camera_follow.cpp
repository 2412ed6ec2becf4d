/*
 * Moves the camera part of the way, each late update, to a point worked out from the target's
 * current position; one flag turns that step on and off. The end swing clears the flag before it
 * starts its tweens, so following does not overwrite the tweened position. Clear returns to the
 * pose stored by OnStart, which therefore has to run first.
 */
#include "gameplay/camera_follow.h"

#include <algorithm>

#include "platform/animation/tween_service.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"
#include "platform/world.h"

void CameraFollow::OnStart() {
    _startPosition = GetTransform().Position();
    _startRotation = GetTransform().Rotation();
    _followTarget = true;
}

void CameraFollow::OnLateUpdate() {
    if (_followTarget) FollowTarget();
}

void CameraFollow::StartFollowingTarget() {
    _followTarget = true;
}

void CameraFollow::StopFollowingTarget() {
    _followTarget = false;
}

void CameraFollow::FollowTarget() {
    const platform::SceneObject* target = targetObject.Get();
    if (!target) return;
    platform::Transform& camera = GetTransform();
    const glm::vec3 c = camera.Position();
    const glm::vec3 g = target->GetTransform().Position();
    const glm::vec3 desired{c.x, freeYAxis ? g.y + yFollowDistance : c.y, g.z - zFollowDistance};
    // The clamp stops a long frame from overshooting: at followSpeed 10 a 0.02 s frame closes 0.2
    // of the gap, while a 0.25 s frame gives 2.5, cut to 1.
    const float t = std::clamp(GetWorld().GetTime().deltaTime * followSpeed, 0.0f, 1.0f);
    camera.SetPosition(c + (desired - c) * t);
}

void CameraFollow::LerpCameraToPosition() {
    _followTarget = false;
    ShowSmoke();
    const platform::Transform* end = endAnimationTransform.Get();
    // Without an end view the camera stays put, with following already off.
    if (!end) return;
    platform::TweenService& tweens = GetWorld().Tweens();
    tweens.Rotate(*this, GetTransform(), end->Rotation(), kEndMoveSeconds);
    tweens.Move(*this, GetTransform(), end->Position(), kEndMoveSeconds);
}

void CameraFollow::ShowSmoke() {
    const platform::SceneObject* smoke = smokeParticle.Get();
    if (!smoke) return;
    if (auto* system = smoke->GetComponent<platform::ParticleSystem>()) system->Play();
}

void CameraFollow::Clear() {
    // A swing still under way would carry the camera off the restored pose again.
    GetWorld().Tweens().KillAll(*this);
    GetTransform().SetPosition(_startPosition);
    GetTransform().SetRotation(_startRotation);
}
