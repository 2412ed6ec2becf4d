#pragma once

#include <glm/glm.hpp>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "shared/shared_variable.h"

/// The one reader of the player's finger. Every frame it polls the first touch (the primary
/// mouse button when the game runs in editor mode, as on the desktop), maps the pointer onto a
/// virtual drag pad `sidesLimit` world units to either side, and publishes the drag through two
/// class-wide callback lists. It knows nothing of the door: the door subscribes while it moves.
///
/// The drag gain is read once, when the component is created; the screen size every frame, so
/// a resized window or a turned screen keeps a drag across the screen worth the same.
/// When the first finger lifts and another one becomes the first, a new drag begins where
/// that finger stands.
class InputManager : public platform::Component {
public:
    /// Raised every frame a finger is down with (first position of the drag, current position,
    /// current `sidesLimit`), in drag-pad units. Class-wide: it outlives every InputManager, so
    /// listeners must take themselves off again.
    static inline CallbackList<glm::vec2, glm::vec2, float> TouchMovement;
    /// Raised when the finger lifts (not when the system cancels the touch).
    static inline CallbackList<> TouchFinished;

    /// Drag gain, read once at creation. Required.
    ConstFloat* joySens = nullptr;
    /// Half-width of the drag pad in world units, read at every mapping. Required.
    ConstFloat* sidesLimit = nullptr;

    platform::RequiredReferences Required() const override {
        return {platform::Require("joySens", joySens), platform::Require("sidesLimit", sidesLimit)};
    }

    void OnCreate() override;
    void OnUpdate() override;

    /// Mapped position where the current drag began.
    glm::vec2 FirstTouchPosition() const { return _firstTouchPos; }
    /// Mapped position of the pointer in the latest frame.
    glm::vec2 CurrentTouchPosition() const { return _currentTouchPos; }

private:
    void ReadScreenSize();
    void PollMouse();
    void PollTouch();
    void RaiseMovement();
    /// Screen pixels to drag-pad units (see DragPad).
    glm::vec2 TouchToPosition(glm::vec2 pos) const;

    float _width = 0.0f;
    float _height = 0.0f;
    float _sensitivity = 1.0f;
    glm::vec2 _firstTouchPos{0.0f};
    glm::vec2 _currentTouchPos{0.0f};
    // The finger the current drag follows.
    int fingerId_ = 0;
    bool hasFinger_ = false;
};
