#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

/// Spins its object about its own axes at a constant speed of game time.
class AutoRotator : public platform::Component {
public:
    /// Degrees per second about the object's own x, y and z axes.
    glm::vec3 Speed{0.0f};

    void OnUpdate() override;
};
