/*
 * Finds the rect transform and canvas through the scene object on each call, keeping no pointer
 * between calls.
 */
#include "platform/graphic.h"

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
    return GetObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

}  // namespace platform
