#include "platform/devices/input.h"

#include <cassert>

namespace platform {

namespace {

bool IsFinal(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

template <class List>
bool Contains(const List& list, std::size_t count, int finger) {
    for (std::size_t i = 0; i < count; ++i)
        if (list[i] == finger) return true;
    return false;
}

}  // namespace

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

const Touch& Input::GetTouch(int index) const {
    assert(index >= 0 && index < touchCount_ && "touch index out of range");
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

void Input::InjectTouch(const Touch& touch) {
    if (observer_) observer_->OnInjectTouch(touch);
    if (touchQueued_ == touchQueue_.size()) return;  // a flood of events: drop the excess
    touchQueue_[touchQueued_++] = touch;
}

void Input::InjectMouse(glm::vec2 position, bool held, int button) {
    if (observer_) observer_->OnInjectMouse(position, held, button);
    if (button < 0 || button >= kMouseButtons) return;
    if (mouseQueued_ == mouseQueue_.size()) mouseQueued_ = mouseQueue_.size() - 1;  // keep last
    mouseQueue_[mouseQueued_++] = {position, button, held};
}

void Input::BeginFrame() {
    DropEndedTouches();
    ApplyTouchEvents();
    ApplyMouseEvents();
    UpdateButtons();
}

// Fingers that ended last frame leave; the others stay, silent unless an event moves them.
void Input::DropEndedTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        Touch touch = touches_[static_cast<std::size_t>(i)];
        if (IsFinal(touch.phase)) continue;
        touch.phase = TouchPhase::Stationary;
        touches_[static_cast<std::size_t>(kept++)] = touch;
    }
    touchCount_ = kept;
}

// At most one change of phase per finger and frame: an event that would end a finger that
// began this frame (or anything after an end) waits for the next frame, with every later event
// of that finger, so the order of events is kept.
void Input::ApplyTouchEvents() {
    std::array<int, kQueueSize> blocked{};
    std::size_t blockedCount = 0;
    std::array<int, kMaxTouches> touchedThisFrame{};
    std::size_t touchedCount = 0;
    std::size_t carried = 0;
    for (std::size_t e = 0; e < touchQueued_; ++e) {
        const Touch event = touchQueue_[e];
        const int finger = event.fingerId;
        if (Contains(blocked, blockedCount, finger)) {
            touchQueue_[carried++] = touchQueue_[e];
            continue;
        }
        Touch* current = FindTouch(finger);
        const bool touched = Contains(touchedThisFrame, touchedCount, finger);

        if (!current) {
            // A finger the list does not know: a move starts it; an end of nothing is ignored.
            if (event.phase != TouchPhase::Began && event.phase != TouchPhase::Moved) continue;
            if (touchCount_ == kMaxTouches) continue;
            touches_[static_cast<std::size_t>(touchCount_++)] = {TouchPhase::Began, event.position,
                                                                 finger};
        } else if (touched && (current->phase == TouchPhase::Began || IsFinal(current->phase)) &&
                   event.phase != TouchPhase::Moved && event.phase != TouchPhase::Stationary) {
            if (blockedCount < blocked.size()) blocked[blockedCount++] = finger;
            touchQueue_[carried++] = touchQueue_[e];
            continue;
        } else if (IsFinal(current->phase)) {
            continue;  // a move after the end in the same frame: nothing left to move
        } else {
            // Began for a finger still down (its end was lost) counts as a move.
            TouchPhase phase = event.phase == TouchPhase::Began ? TouchPhase::Moved : event.phase;
            if (phase == TouchPhase::Stationary || current->phase == TouchPhase::Began)
                phase = current->phase;
            current->phase = phase;
            current->position = event.position;
        }
        if (!touched && touchedCount < touchedThisFrame.size())
            touchedThisFrame[touchedCount++] = finger;
    }
    touchQueued_ = carried;
}

// The device mouse: one change of each button per frame, the rest waits (in order).
void Input::ApplyMouseEvents() {
    std::array<bool, kMouseButtons> changed{};
    bool carry = false;
    std::size_t mouseCarried = 0;
    for (std::size_t e = 0; e < mouseQueued_; ++e) {
        const MouseEvent event = mouseQueue_[e];
        const auto b = static_cast<std::size_t>(event.button);
        if (!carry && event.held != deviceHeld_[b]) {
            if (changed[b]) {
                carry = true;
            } else {
                changed[b] = true;
                deviceHeld_[b] = event.held;
            }
        }
        if (carry) {
            mouseQueue_[mouseCarried++] = event;
            continue;
        }
        devicePosition_ = event.position;
    }
    mouseQueued_ = mouseCarried;
}

// Touches drive button 0, as on phones: held while any finger is down (so lifting the first
// of two fingers does not press again), at the first touch's position.
void Input::UpdateButtons() {
    bool touchDown = false;
    for (int i = 0; i < touchCount_; ++i)
        touchDown = touchDown || !IsFinal(touches_[static_cast<std::size_t>(i)].phase);
    for (std::size_t b = 0; b < mouseHeld_.size(); ++b) {
        const bool wasHeld = mouseHeld_[b];
        const bool held = deviceHeld_[b] || (b == 0 && touchDown);
        mouseHeld_[b] = held;
        mouseDown_[b] = held && !wasHeld;
        mouseUp_[b] = !held && wasHeld;
    }
    mousePosition_ = touchCount_ > 0 ? touches_[0].position : devicePosition_;
}

// The last finger of the list with the id (ids are unique in the list).
Touch* Input::FindTouch(int finger) {
    Touch* found = nullptr;
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[static_cast<std::size_t>(i)].fingerId == finger)
            found = &touches_[static_cast<std::size_t>(i)];
    return found;
}

}  // namespace platform
