/*
 * Projects a followed world point to screen pixels each late update and turns the result into an
 * anchored position in canvas units. The references it needs are looked up once in OnStart, so a
 * later change of main camera is not noticed.
 */
#include "gameplay/ui_screen_from_world_target.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

void UIScreenFromWorldTarget::OnStart() {
    cam = GetScene().MainCamera();
    rect = GetObject().GetComponent<platform::RectTransform>();
    canvas = GetObject().GetComponentInParent<platform::Canvas>();
}

void UIScreenFromWorldTarget::OnLateUpdate() {
    platform::Transform* followed = target.Get();
    platform::Canvas* onCanvas = canvas.Get();
    platform::RectTransform* element = rect.Get();
    platform::Camera* camera = cam.Get();
    if (!followed || !onCanvas || !element || !camera) return;
    const float k = onCanvas->ScaleFactor();
    // Guards the divisions below.
    if (k <= 0.0f) return;

    const glm::vec3 s = camera->WorldToScreenPoint(followed->Position() + worldOffset);
    const auto width = static_cast<float>(camera->PixelWidth());
    const auto height = static_cast<float>(camera->PixelHeight());
    // With 1920 pixels across and a scale factor of 2, a point at x 1440 lands at (1440 - 960) / 2
    // = 240.
    element->anchoredPosition = {(s.x + width * -0.5f) / k + screenOffset.x,
                                 (s.y + height * -0.5f) / k + screenOffset.y};
}

void UIScreenFromWorldTarget::SetTargetObject(platform::SceneObject& targetObject) {
    target = targetObject.GetTransform();
}
