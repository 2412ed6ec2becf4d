#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "utility/gizmo_canvas.h"

namespace utility_test {

/// A gizmo canvas that keeps what it was given: the last matrix and colour, and every box drawn
/// as (centre, size).
struct RecordingGizmoCanvas : GizmoCanvas {
    glm::mat4 matrix{0.0f};
    glm::vec4 color{-1.0f};
    std::vector<std::pair<glm::vec3, glm::vec3>> cubes;

    void SetMatrix(const glm::mat4& m) override { matrix = m; }
    void SetColor(const glm::vec4& c) override { color = c; }
    void DrawCube(const glm::vec3& center, const glm::vec3& size) override {
        cubes.emplace_back(center, size);
    }
};

}  // namespace utility_test
