/*
 * Points the object's canvas at the main camera once, at creation; an object without a canvas is
 * left alone.
 */
#include "ui/canvas_render_mode.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

void CanvasRenderMode::OnCreate() {
    _canvas = GetObject().GetComponent<platform::Canvas>();
    platform::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    canvas->renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = GetScene().MainCamera();
}
