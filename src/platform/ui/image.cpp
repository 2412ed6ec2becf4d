#include "platform/ui/image.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Image::SetNativeSize() {
    const std::shared_ptr<const Sprite>& shown = ActiveSprite();
    RectTransform* rect = GetRectTransform();
    if (!shown || !rect) return;
    // Anchors together, so the size is the sprite's whatever the parent's size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = shown->Size();
}

}  // namespace platform
