/*
 * Turns pointer moments into a pressed flag, events and a look on the target image. State derives
 * the button's state from that flag and IsInteractable, and ApplyVisualState maps it to a sprite
 * or tint. The pointer methods update the flag first, then the look, then invoke listeners, so
 * listeners see the new state.
 */
#include "platform/ui/button.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace platform {

namespace {

// The normal state shows the image's own sprite.
std::shared_ptr<const Sprite> SpriteFor(const SpriteState& sprites, ButtonState state) {
    switch (state) {
        case ButtonState::Normal:
            return nullptr;
        case ButtonState::Highlighted:
            return sprites.highlightedSprite;
        case ButtonState::Pressed:
            return sprites.pressedSprite;
        case ButtonState::Selected:
            return sprites.selectedSprite;
        case ButtonState::Disabled:
            return sprites.disabledSprite;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

glm::vec4 TintFor(const ColorBlock& colors, ButtonState state) {
    switch (state) {
        case ButtonState::Normal:
            return colors.normalColor;
        case ButtonState::Highlighted:
            return colors.highlightedColor;
        case ButtonState::Pressed:
            return colors.pressedColor;
        case ButtonState::Selected:
            return colors.selectedColor;
        case ButtonState::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

}  // namespace

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

ButtonState Button::State() const {
    // Tested first, so a held button that stops being interactable looks disabled, not pressed.
    if (!IsInteractable()) return ButtonState::Disabled;
    return pressed_ ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::ApplyVisualState() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    const ButtonState state = State();
    // Both outputs are written whatever the transition, so switching it at run time clears what
    // the previous one left: null brings back the image's own sprite, and a tint of 1 leaves its
    // colour unchanged.
    image->overrideSprite =
        transition == ButtonTransition::SpriteSwap ? SpriteFor(spriteState, state) : nullptr;
    image->stateTint =
        transition == ButtonTransition::ColorTint ? TintFor(colors, state) : glm::vec4(1.0f);
}

void Button::PointerDown() {
    pressed_ = IsInteractable();
    ApplyVisualState();
    onPointerDown.Invoke();
}

void Button::PointerUp(bool pointerInside) {
    // Remembered before the flag is cleared, since the click below depends on it.
    const bool wasPressed = pressed_;
    pressed_ = false;
    ApplyVisualState();
    onPointerUp.Invoke();
    // Interactability is asked again after the release listeners have run, so one that clears the
    // flag prevents the click.
    if (wasPressed && pointerInside && IsInteractable()) onClick.Invoke();
}

void Button::PointerCanceled() {
    pressed_ = false;
    ApplyVisualState();
    onPointerUp.Invoke();
}

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = Ref<Image>(GetObject().GetComponent<Image>());
    ApplyVisualState();
}

// Public fields such as `interactable` can change without a call, so the look is derived again
// here.
void Button::OnLateUpdate() {
    ApplyVisualState();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyVisualState();
}

}  // namespace platform
