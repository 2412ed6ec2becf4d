#pragma once

#include <cassert>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/renderer.h"

namespace platform {

/// Draws a strip through a list of points. Shown or hidden is the component's enabled state.
class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    /// Points in world space when true, else in this object's local space.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;

    const LineRenderer* AsLineRenderer() const override { return this; }

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : count); }
    /// Replaces every point (the count follows the span).
    void SetPositions(std::span<const glm::vec3> points) {
        positions_.assign(points.begin(), points.end());
    }
    void SetPosition(int index, const glm::vec3& point) {
        assert(index >= 0 && index < PositionCount());
        positions_[index] = point;
    }
    glm::vec3 GetPosition(int index) const {
        assert(index >= 0 && index < PositionCount());
        return positions_[index];
    }
    std::span<const glm::vec3> Positions() const { return positions_; }

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace platform
