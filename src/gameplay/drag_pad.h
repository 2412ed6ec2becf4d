#pragma once

#include <glm/glm.hpp>

/// The virtual drag pad that turns a finger's screen position into steering: across the width
/// of the screen x spans -sidesLimit..+sidesLimit world units and y spans -1..+1 at gain 1;
/// other gains stretch the range from the left and bottom edges. The input manager maps touches
/// with it and the built-in player aims its finger with its inverse, so the two cannot drift.
struct DragPad {
    /// Half-width of the pad in world units.
    float sidesLimit = 0.0f;
    /// Drag gain.
    float joySens = 1.0f;
    /// Screen size in pixels.
    glm::vec2 screen{1.0f};

    /// Screen pixels to pad units.
    glm::vec2 ToPad(glm::vec2 pixels) const;
    /// World units the door moves per pixel of horizontal drag.
    float UnitsPerPixel() const { return joySens * 2.0f * sidesLimit / screen.x; }
};
