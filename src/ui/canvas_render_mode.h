#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/object.h"

/// Makes the canvas on its own object render through the main camera of the moment it is
/// created (so the camera's post passes, the screen fade among them, cover it).
class CanvasRenderMode : public platform::Component {
public:
    void OnCreate() override;

private:
    platform::Ref<platform::Canvas> _canvas;
};
