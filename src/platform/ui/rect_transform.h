#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace platform {

class Camera;
class Canvas;

/// The layout of a user-interface element, in canvas units, relative to the rectangle of the
/// nearest ancestor with a RectTransform (the canvas itself covers the screen).
///
/// The anchors are fractions of the parent rectangle; the element's size is the anchors' span
/// plus `sizeDelta`; `anchoredPosition` is where the pivot sits relative to the anchor point
/// (the anchors interpolated by the pivot). The object's Transform adds its local scale (x, y,
/// about the pivot, multiplied down the tree); its position and rotation are not used by the
/// user interface.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    /// Lays the element out in the canvas's safe area (the screen less the insets of
    /// UiSystem::SafeArea) instead of the whole canvas, so that a notch or a home bar covers
    /// nothing on it. For an element directly under a canvas; a full-screen backdrop leaves it
    /// off.
    bool fitsSafeArea = false;

    /// Size in canvas units (before scaling).
    glm::vec2 Size() const;
    /// The pivot's position in the parent rectangle's space (origin at the parent's pivot);
    /// z is kept for the caller. Setting it moves `anchoredPosition`.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(const glm::vec3& position);

    /// The element's rectangle on the screen, in pixels, origin bottom-left.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 screenPixel) const;
    /// The screen pixel in the element's own space (origin at the pivot, canvas units). The
    /// camera is the one a ScreenSpaceCamera canvas renders through (ignored for overlays; both
    /// cover the screen alike). False when the element is scaled to nothing.
    bool ScreenPointToLocalPoint(glm::vec2 screenPixel, const Camera* camera,
                                 glm::vec2& local) const;

    /// The nearest canvas on this object or an ancestor, or nullptr.
    Canvas* GetCanvas() const;

    /// Maps the element's own space to canvas space (origin at the canvas centre, canvas
    /// units): canvas = offset + scale × local.
    struct Placement {
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    Placement ToCanvas() const;

private:
    float localZ_ = 0.0f;
};

}  // namespace platform
