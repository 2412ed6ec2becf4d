#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

union SDL_Event;

namespace platform {
class Input;
}

namespace platform::sdl {

/// Mouse, wheel and finger events: what a pointer does.
bool IsPointerEvent(const SDL_Event& event);
/// Key presses, releases and typed text.
bool IsKeyboardEvent(const SDL_Event& event);

/// Turns SDL's pointer events into the input service's: mouse buttons and motion as the mouse
/// (window coordinates scaled to drawable pixels, origin moved to the bottom-left), fingers as
/// touches, and the mouse events SDL makes up from touches dropped (the touches already hold
/// mouse button 0).
class SdlInputBridge {
public:
    /// Window size and drawable size (they differ on high-density screens); the screen size of
    /// `input` follows the drawable.
    void SetSizes(Input& input, int windowWidth, int windowHeight, int drawableWidth,
                  int drawableHeight);
    /// Handles one event; false when it is not a pointer event.
    bool Handle(const SDL_Event& event, Input& input);
    /// Drawable pixels per window pixel along x and y (1 until the sizes are set).
    glm::vec2 DrawablePerWindowPixel() const { return scale_; }

private:
    int FingerSlot(std::int64_t finger, bool allocate);

    glm::vec2 scale_{1.0f};
    std::array<std::int64_t, 10> fingers_{};
    std::array<bool, 10> fingerUsed_{};
};

}  // namespace platform::sdl
