#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"

/// Makes the canvas on its own object render through the main camera of the moment it is
/// created (so the camera's post passes, the screen fade among them, cover it).
class CanvasRenderMode : public platform::Component {
public:
    void OnCreate() override;

private:
    platform::Ref<platform::Canvas> _canvas;
};
