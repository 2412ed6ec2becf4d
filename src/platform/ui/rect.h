/*
 * Stores a minimum corner and a size and derives the other edges and the centre from them on each
 * call.
 */
#pragma once

#include <glm/glm.hpp>

namespace platform {

/// An axis-aligned rectangle: minimum corner and size. Setting an edge keeps the opposite one.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // The width takes up the shift before x is overwritten: from x 10 and width 30, SetXMin(15)
    // leaves width 25 and XMax still 40.
    void SetXMin(float value) {
        width += x - value;
        x = value;
    }

    /// Edges included.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // Corners given in the wrong order make a negative size, and Contains is then false for every
    // point.
    static Rect MinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
