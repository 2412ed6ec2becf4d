#pragma once

namespace platform {

/// The bands along the screen's edges that a notch, rounded corners or a home bar cover, in
/// screen pixels. Elements that fit the safe area lay out inside what they leave.
struct SafeAreaInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;

    bool IsZero() const { return top == 0.0f && right == 0.0f && bottom == 0.0f && left == 0.0f; }
    bool operator==(const SafeAreaInsets&) const = default;
};

}  // namespace platform
