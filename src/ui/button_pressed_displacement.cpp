/*
 * Shifts a label from the rest position it captures once at start, so repeated presses do not add
 * up.
 */
#include "ui/button_pressed_displacement.h"

#include "platform/core/scene_object.h"

namespace Varnock {

void ButtonPressedDisplacement::OnStart() {
    button = GetObject().GetComponent<platform::Button>();
    pos = textRect->LocalPosition();
}

void ButtonPressedDisplacement::Down() {
    const platform::Button* pressed = button.Get();
    if (!pressed || !pressed->interactable) return;
    // With the default offsets, a label resting at (10, 20) moves to (10, 16).
    textRect->SetLocalPosition({pos.x + offsetX, pos.y - offsetY, pos.z});
}

void ButtonPressedDisplacement::Up() {
    const platform::Button* pressed = button.Get();
    if (!pressed || !pressed->interactable) return;
    textRect->SetLocalPosition(pos);
}

}  // namespace Varnock
