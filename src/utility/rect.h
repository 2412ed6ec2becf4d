#pragma once

#include <glm/glm.hpp>

/// An axis-aligned rectangle: x-min, y-min, width and height. Setting an edge keeps the
/// opposite edge in place.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Position() const { return {x, y}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    void SetXMin(float value) {
        width = XMax() - value;
        x = value;
    }
    void SetYMin(float value) {
        height = YMax() - value;
        y = value;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }

    bool operator==(const Rect&) const = default;
};
