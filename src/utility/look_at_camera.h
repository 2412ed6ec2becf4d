#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"

/// Turns its object towards the main camera, late in every frame.
class LookAtCamera : public platform::Component {
public:
    /// Up hint of the turn; a zero vector is replaced by (0, 1, 0).
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    /// Keep the world rotation of the first frame on top of the turn.
    bool KeepOriginalRotation = false;
    /// Euler angles in degrees applied last.
    glm::vec3 additionalRotation{0.0f};

    void OnStart() override;
    void OnLateUpdate() override;

private:
    glm::quat _original{1.0f, 0.0f, 0.0f, 0.0f};
};
