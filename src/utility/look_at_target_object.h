#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "shared/value_ref.h"

/// Turns its object towards a target scene object, late in every frame.
class LookAtTargetObject : public platform::Component {
public:
    /// The object to face, literal or through a SharedObject; nothing happens while missing.
    ObjectRef target;
    /// Up hint of the turn; a zero vector is replaced by (0, 1, 0).
    glm::vec3 worldUp{0.0f, 1.0f, 0.0f};
    /// Euler angles in degrees applied after the turn.
    glm::vec3 postRotation{0.0f};

    void OnLateUpdate() override;
};
