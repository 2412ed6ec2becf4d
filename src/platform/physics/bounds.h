#pragma once

#include <glm/glm.hpp>

namespace platform {

/// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return 0.5f * (min + max); }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return 0.5f * (max - min); }

    /// Grows the box to contain `point`.
    void Encapsulate(const glm::vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    /// Grows the box to contain `other`.
    void Encapsulate(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
    bool Contains(const glm::vec3& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
};

}  // namespace platform
