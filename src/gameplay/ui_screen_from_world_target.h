#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform {
class SceneObject;
}

/// Keeps a user-interface element over a point in the world: late in every frame it projects
/// the target through the main camera and places the element relative to the canvas centre
/// (so the element's anchors should sit at the centre of a canvas covering the screen).
class UIScreenFromWorldTarget : public platform::Component {
public:
    /// The world point followed; nothing moves while it is missing.
    platform::Ref<platform::Transform> target;
    /// Added to the target's world position.
    glm::vec3 worldOffset{0.0f};
    /// Added to the element's position in canvas units (x and y).
    glm::vec3 screenOffset{0.0f};
    /// Found on the first frame: the own rectangle and the nearest canvas above it.
    platform::Ref<platform::RectTransform> rect;
    platform::Ref<platform::Canvas> canvas;
    /// Designer-set; not read.
    platform::Ref<platform::Image> img;

    /// Takes the main camera, the own RectTransform and the nearest canvas.
    void OnStart() override;
    /// Positions the element (after every per-frame update).
    void OnLateUpdate() override;

    void SetTargetObject(platform::SceneObject& targetObject);
    void SetTargetTransform(platform::Transform& targetTransform) { target = targetTransform; }

private:
    platform::Ref<platform::Camera> cam;
};
