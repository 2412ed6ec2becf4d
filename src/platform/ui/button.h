#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/sprite.h"
#include "shared/signal.h"

namespace platform {

class Image;

enum class ButtonTransition { None, ColorTint, SpriteSwap };
enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The pictures a sprite-swap button shows by state; the normal state shows the image's own
/// sprite, and an empty entry also falls back to it.
struct SpriteState {
    std::shared_ptr<const Sprite> highlightedSprite;
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> selectedSprite;
    std::shared_ptr<const Sprite> disabledSprite;
};

/// The tints of a colour-tint button by state.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

/// A pressable user-interface element. The UI system sends it the pointer: a press on its
/// picture (or on a child without a button of its own) invokes `onPointerDown`; the release
/// invokes `onPointerUp`, and then `onClick` when the pointer is still over the button and it
/// is interactable. Pointer down and up reach the listeners whether or not it is interactable;
/// the pressed look and the click need it.
class Button : public Component {
public:
    /// The button's own flag (see IsInteractable for the effective one).
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    SpriteState spriteState;
    ColorBlock colors;
    /// The picture the transition acts on; the image on the same object when left empty.
    Ref<Image> targetGraphic;

    BoundEvent onClick;
    BoundEvent onPointerDown;
    BoundEvent onPointerUp;

    /// Own flag set, and active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    ButtonState State() const;

    const SpriteState& GetSpriteState() const { return spriteState; }
    void SetSpriteState(const SpriteState& state) {
        spriteState = state;
        ApplyVisualState();
    }
    /// Shows the look of the current state on the target picture (also done every late frame).
    void ApplyVisualState();

    // Pointer moments, sent by the UI system.
    void PointerDown();
    void PointerUp(bool pointerInside);
    void PointerCanceled();

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace platform
