#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

/// Makes its object show, during each frame, the pose that `target` had at the end of the
/// previous frame, turned by the local rotation the object had under its former parent. It runs
/// after the components of the default order in every phase, and destroys its object once the
/// target is gone.
class FollowLastFramesPose : public platform::Component {
public:
    static constexpr int kExecutionOrder = 1000;

    platform::Ref<platform::Transform> target;

    int ExecutionOrder() const override { return kExecutionOrder; }
    /// Without a target the component disables itself. Otherwise it detaches its object
    /// (keeping the world pose) and takes the target's present pose as the one to show first.
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    glm::quat rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastFramePos{0.0f};
    glm::quat lastFrameRot{1.0f, 0.0f, 0.0f, 0.0f};
};
