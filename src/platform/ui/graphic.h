#pragma once

#include <glm/glm.hpp>

#include "platform/animation/tween_service.h"
#include "platform/core/component.h"

namespace platform {

class Canvas;
class Image;
class RectTransform;
class TextLabel;

/// Base of the user-interface elements that draw (images, text labels). It is laid out by the
/// RectTransform on its object and drawn by the canvas above it while active and enabled.
class Graphic : public Component {
public:
    Graphic() : Component(ComponentKind::Graphic) {}

    /// Colour and opacity (alpha).
    glm::vec4 color{1.0f};
    /// Whether the element takes pointer presses (and so blocks elements below it).
    bool raycastTarget = true;
    /// Multiplied into `color` when drawn; a button's colour transition sets it.
    glm::vec4 stateTint{1.0f};

    float Opacity() const { return color.a; }
    void SetOpacity(float alpha) { color.a = alpha; }
    /// The colour it is drawn with.
    glm::vec4 DrawColor() const { return color * stateTint; }

    /// This graphic as the kind a back end draws, or null: asked for every graphic every frame,
    /// so a virtual call rather than a dynamic_cast.
    virtual const Image* AsImage() const { return nullptr; }
    virtual const TextLabel* AsTextLabel() const { return nullptr; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
};

/// Tweens the opacity (colour alpha) of an image or text label from its value when the tween
/// starts to `to`, owned by `owner` (default easing). It stops writing once the graphic is
/// destroyed.
Tween TweenOpacity(Component& owner, Graphic& graphic, float to, float duration);

}  // namespace platform
