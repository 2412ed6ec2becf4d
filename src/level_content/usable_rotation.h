#pragma once

#include <glm/gtc/quaternion.hpp>

/// A record's rotation as a transform can take it: a record without one (all zero, as code may
/// build it) would normalise to no number at all, so it stands unturned instead.
inline glm::quat UsableRotation(const glm::quat& rotation) {
    return glm::dot(rotation, rotation) > 0.0f ? rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
