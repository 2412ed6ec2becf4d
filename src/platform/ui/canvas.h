#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace platform {

/// Where a canvas is drawn. Overlay canvases go on top of everything after the post passes;
/// canvases through a camera are drawn with that camera's picture, before its post passes (so
/// a screen fade covers them).
enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

/// The root of a user-interface tree: the RectTransforms, images, labels and buttons below it
/// are laid out on a rectangle that covers the screen. One canvas unit is `ScaleFactor()`
/// screen pixels, so the canvas is (screen size ÷ scale factor) units large.
class Canvas : public Component {
public:
    Canvas() : Component(ComponentKind::Canvas) {}

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// The camera of a ScreenSpaceCamera canvas.
    Ref<Camera> worldCamera;
    /// Screen pixels per canvas unit, used while `referenceResolution` is zero.
    float scaleFactor = 1.0f;
    /// When not zero, the scale factor follows the screen: the canvas keeps this size in
    /// canvas units, matching the width (0), the height (1) or a blend in between.
    glm::vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.0f;
    /// Canvases draw in increasing order; later ones are on top and take the pointer first.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per canvas unit in effect now.
    float ScaleFactor() const;
    /// The canvas's size in canvas units.
    glm::vec2 Size() const;
};

}  // namespace platform
