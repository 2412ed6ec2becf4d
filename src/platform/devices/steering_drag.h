#pragma once

#include <glm/glm.hpp>

namespace platform {

class Input;

/// Steering from keys, a stick or a d-pad, as a finger dragging sideways: held in a direction,
/// a virtual finger goes down at the screen's opposite edge (halfway up) and slides that way at
/// a fixed rate, never past the other edge; let go, or turned back, it lifts. Everything reaches
/// the game as touches injected into the input service, so the game reads it as it reads a finger
/// (with the same drag pad and door limits), and a recording of the run holds the touches
/// themselves.
class SteeringDrag {
public:
    /// The finger's id, apart from the back ends' own fingers (0 to 9).
    static constexpr int kFingerId = 100;
    /// Screen widths a second at full deflection.
    static constexpr float kWidthsPerSecond = 0.8f;

    /// Once per frame, before the world's step: `axis` is -1 (left) to 1 (right), 0 to let go;
    /// `seconds` is the frame's real time (a long frame moves no further than a tenth of a
    /// second would).
    void Update(Input& input, float axis, float seconds);
    /// Lifts the finger now, if it is down (the steering was taken away).
    void Release(Input& input);
    bool IsDown() const { return down_; }

private:
    bool down_ = false;
    float direction_ = 0.0f;
    glm::vec2 position_{0.0f};
};

}  // namespace platform
