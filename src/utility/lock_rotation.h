#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

/// Keeps its object's world rotation at the value it had when the component was created.
class LockRotation : public platform::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

private:
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
