/*
 * ToPad scales the pixels by the gain and maps them linearly without clamping, so results can lie
 * outside the pad's limits.
 */
#include "gameplay/drag_pad.h"

namespace {
constexpr float kHalfHeight = 1.0f;

float Map(float s, float a1, float a2, float b1, float b2) {
    return (s - a1) * (b2 - b1) / (a2 - a1) + b1;
}
}  // namespace

glm::vec2 DragPad::ToPad(glm::vec2 pixels) const {
    // On a screen 1000 pixels wide with sidesLimit 2 and gain 1, pixel 750 maps to 1.
    return {Map(pixels.x * joySens, 0.0f, screen.x, -sidesLimit, sidesLimit),
            Map(pixels.y * joySens, 0.0f, screen.y, -kHalfHeight, kHalfHeight)};
}
