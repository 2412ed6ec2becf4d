#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
    return GetObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

Tween TweenOpacity(Component& owner, Graphic& graphic, float to, float duration) {
    const Ref<Graphic> target(graphic);
    return owner.GetWorld().Tweens().To(
        owner,
        [target] {
            const Graphic* alive = target.Get();
            return alive ? alive->Opacity() : 0.0f;
        },
        // The handle alone is captured, small enough for the function to hold without a heap
        // block: fades start in play.
        [target](float opacity) {
            if (Graphic* alive = target.Get()) alive->SetOpacity(opacity);
        },
        to, duration);
}

}  // namespace platform
