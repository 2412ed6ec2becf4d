/*
 * Compares the screen's aspect ratio with the canvas's reference and picks the axis that scaling
 * follows, leaving the canvas untouched while either size is not positive.
 */
#include "ui/screen_fit.h"

#include "platform/core/scene_object.h"
#include "platform/devices/input.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

void ScreenFit::Fit() {
    auto* canvas = GetObject().GetComponent<platform::Canvas>();
    if (!canvas || canvas->referenceResolution.x <= 0.0f || canvas->referenceResolution.y <= 0.0f)
        return;
    const platform::Input& input = GetWorld().GetInput();
    const float width = static_cast<float>(input.ScreenWidth());
    const float height = static_cast<float>(input.ScreenHeight());
    if (width <= 0.0f || height <= 0.0f) return;
    // A 2400x1080 screen (2.22) against a 1920x1080 reference (1.78) is wider, giving 1.
    const bool wider =
        width / height > canvas->referenceResolution.x / canvas->referenceResolution.y;
    canvas->matchWidthOrHeight = wider ? 1.0f : 0.0f;
}
