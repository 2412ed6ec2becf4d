/*
 * Registers canvases with the world's UI system while they are enabled, and works out their scale
 * and size from the current screen on each call, so a resize needs no notification.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/devices/input.h"
#include "platform/ui/ui_system.h"
#include "platform/world.h"

namespace platform {

void Canvas::OnEnable() {
    GetWorld().Ui().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    GetWorld().Ui().UnregisterCanvas(*this);
}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        const Input& input = GetWorld().GetInput();
        // Blend in log space, so that matching half-way between a screen twice as wide and
        // one half as high gives 1.
        const float logWidth =
            std::log2(static_cast<float>(input.ScreenWidth()) / referenceResolution.x);
        const float logHeight =
            std::log2(static_cast<float>(input.ScreenHeight()) / referenceResolution.y);
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // With a reference of 1920x1080 on a 3840x1080 screen, the logs are 1 and 0: match 0 gives
        // 2, match 1 gives 1, and 0.5 gives about 1.41.
        return std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    // Keeps the factor positive, because Size divides by it.
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

glm::vec2 Canvas::Size() const {
    const Input& input = GetWorld().GetInput();
    return glm::vec2(static_cast<float>(input.ScreenWidth()),
                     static_cast<float>(input.ScreenHeight())) /
           ScaleFactor();
}

}  // namespace platform
