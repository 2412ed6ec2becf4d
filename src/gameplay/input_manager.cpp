#include "gameplay/input_manager.h"

#include "gameplay/drag_pad.h"

#include "platform/devices/input.h"
#include "platform/world.h"

void InputManager::OnCreate() {
    ReadScreenSize();
    _sensitivity = joySens->Value();
}

void InputManager::ReadScreenSize() {
    const platform::Input& input = GetWorld().GetInput();
    _width = static_cast<float>(input.ScreenWidth());
    _height = static_cast<float>(input.ScreenHeight());
}

void InputManager::OnUpdate() {
    // A resized window or a turned phone changes what a pixel of drag is worth.
    ReadScreenSize();
    if (GetWorld().IsEditor())
        PollMouse();
    else
        PollTouch();
}

void InputManager::PollMouse() {
    const platform::Input& input = GetWorld().GetInput();
    // Three independent checks: on the frame of a press the first two both raise, so the drag
    // is raised twice with the same positions.
    if (input.GetMouseButtonDown(0)) {
        _firstTouchPos = TouchToPosition(input.MousePosition());
        _currentTouchPos = TouchToPosition(input.MousePosition());
        RaiseMovement();
    }
    if (input.GetMouseButton(0)) {
        _currentTouchPos = TouchToPosition(input.MousePosition());
        RaiseMovement();
    }
    if (input.GetMouseButtonUp(0)) TouchFinished.Invoke();
}

void InputManager::PollTouch() {
    const platform::Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 0) {
        hasFinger_ = false;
        return;
    }
    // Further fingers are ignored.
    const platform::Touch& touch = input.GetTouch(0);
    // When the first finger lifts, a second one still down becomes the first: that is a new
    // drag from where it stands, not the old one continued (the door would jump).
    const bool newFinger = !hasFinger_ || touch.fingerId != fingerId_;
    if (touch.phase == platform::TouchPhase::Began || newFinger)
        _firstTouchPos = TouchToPosition(touch.position);
    fingerId_ = touch.fingerId;
    hasFinger_ =
        touch.phase != platform::TouchPhase::Ended && touch.phase != platform::TouchPhase::Canceled;
    // Every phase moves, including the first frame (offset zero) and the last one.
    _currentTouchPos = TouchToPosition(touch.position);
    RaiseMovement();
    if (touch.phase == platform::TouchPhase::Ended) TouchFinished.Invoke();
}

void InputManager::RaiseMovement() {
    TouchMovement.Invoke(_firstTouchPos, _currentTouchPos, sidesLimit->Value());
}

glm::vec2 InputManager::TouchToPosition(glm::vec2 pos) const {
    return DragPad{sidesLimit->Value(), _sensitivity, {_width, _height}}.ToPad(pos);
}
