/*
 * The main camera is looked up once, at creation, so a later change of main camera is not followed
 * here.
 */
#include "ui/canvas_render_mode.h"

#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

void CanvasRenderMode::OnCreate() {
    _canvas = GetObject().GetComponent<platform::Canvas>();
    platform::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    canvas->renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = GetScene().MainCamera();
}
