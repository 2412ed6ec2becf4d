/*
 * Tracks whether a button is held, fires its pointer and click events, and shows its state on a
 * target image. The pointer methods change the pressed flag, refresh the image and only then
 * invoke handlers, so handlers see the new state. The look is derived afresh from the current
 * state each time, not adjusted step by step.
 */
#include "platform/button.h"

#include "platform/image.h"
#include "platform/scene_object.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

// Disabled takes precedence over a press, so a button that stops being interactable while held
// shows as disabled at once.
ButtonState Button::State() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    return pressed_ ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::ApplyVisualState() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    const ButtonState state = State();
    // Both effects are reset before one is chosen, so nothing lingers from an earlier state or
    // transition. Going from Pressed to Normal under SpriteSwap relies on this: the Normal case
    // sets nothing and leaves the override null.
    image->overrideSprite = nullptr;
    image->stateTint = glm::vec4(1.0f);
    switch (transition) {
        case ButtonTransition::None:
            break;
        case ButtonTransition::SpriteSwap:
            switch (state) {
                case ButtonState::Normal:
                    break;
                case ButtonState::Highlighted:
                    image->overrideSprite = spriteState.highlightedSprite;
                    break;
                case ButtonState::Pressed:
                    image->overrideSprite = spriteState.pressedSprite;
                    break;
                case ButtonState::Selected:
                    image->overrideSprite = spriteState.selectedSprite;
                    break;
                case ButtonState::Disabled:
                    image->overrideSprite = spriteState.disabledSprite;
                    break;
            }
            break;
        case ButtonTransition::ColorTint:
            switch (state) {
                case ButtonState::Normal:
                    image->stateTint = colors.normalColor;
                    break;
                case ButtonState::Highlighted:
                    image->stateTint = colors.highlightedColor;
                    break;
                case ButtonState::Pressed:
                    image->stateTint = colors.pressedColor;
                    break;
                case ButtonState::Selected:
                    image->stateTint = colors.selectedColor;
                    break;
                case ButtonState::Disabled:
                    image->stateTint = colors.disabledColor;
                    break;
            }
            break;
    }
}

// Whether the press counts is decided here. A button that is not interactable still fires
// onPointerDown, but becoming interactable before the release does not turn that press into a
// click.
void Button::PointerDown() {
    pressed_ = IsInteractable();
    ApplyVisualState();
    onPointerDown.Invoke();
}

void Button::PointerUp(bool pointerInside) {
    // Saved because pressed_ is cleared before the handlers run, while the click test below still
    // needs it.
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyVisualState();
    onPointerUp.Invoke();
    // Interactability is checked again after onPointerUp, so a handler there that disables the
    // button also prevents the click.
    if (wasPressed && pointerInside && IsInteractable()) onClick.Invoke();
}

// Ends the press with onPointerUp but without a click, wherever the pointer was.
void Button::PointerCanceled() {
    pressed_ = false;
    ApplyVisualState();
    onPointerUp.Invoke();
}

void Button::OnCreate() {
    // The object's own Image is only a fallback; a target assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = Ref<Image>(GetObject().GetComponent<Image>());
    ApplyVisualState();
}

// Reapplied here because changing interactable, the transition or the colours does not itself
// refresh the image.
void Button::OnLateUpdate() {
    ApplyVisualState();
}

// Drops the press, so a release arriving after the button is enabled again does not click.
void Button::OnDisable() {
    pressed_ = false;
    ApplyVisualState();
}

}  // namespace platform
