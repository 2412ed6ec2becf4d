#include "utility/follow_last_frames_pose.h"

#include "platform/core/scene.h"

void FollowLastFramesPose::OnStart() {
    const platform::Transform* followed = target.Get();
    if (!followed) {
        SetEnabled(false);
        return;
    }
    rotationOffset = GetTransform().LocalRotation();
    GetTransform().Detach();
    // No late update has stored a pose yet; the target's pose now stands in for it, so the
    // first frame does not jump to the origin with a zero rotation.
    lastFramePos = followed->Position();
    lastFrameRot = followed->Rotation();
}

void FollowLastFramesPose::OnUpdate() {
    platform::Transform& transform = GetTransform();
    transform.SetPosition(lastFramePos);
    transform.SetRotation(lastFrameRot * rotationOffset);
}

void FollowLastFramesPose::OnLateUpdate() {
    const platform::Transform* followed = target.Get();
    if (!followed) {
        GetScene().Destroy(GetObject());
        return;
    }
    lastFramePos = followed->Position();
    lastFrameRot = followed->Rotation();
}
