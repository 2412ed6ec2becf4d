/*
 * Moves the fader's grey toward a stored target on each update, so greying takes time while
 * restoring also writes zero at once.
 */
#include "effects/look_mood.h"

#include <algorithm>

#include "effects/fade_camera.h"
#include "platform/world.h"

platform::RequiredReferences LookMood::Required() const {
    return {platform::Require("fader", fader)};
}

void LookMood::OnUpdate() {
    FadeCamera* camera = fader.Get();
    if (!camera || camera->grey == target_) return;
    // The floor keeps a zero `seconds` from dividing by zero. With 1.2 seconds, a 0.06 second
    // frame moves grey by 0.05.
    const float step = GetWorld().GetTime().deltaTime / std::max(seconds, 1e-3f);
    // Clamping the target to one step around the present value lands exactly on it, so the
    // equality test above can end the work.
    camera->grey = std::clamp(target_, camera->grey - step, camera->grey + step);
}

void LookMood::TurnGrey() {
    target_ = 1.0f;
}

void LookMood::Restore() {
    target_ = 0.0f;
    if (FadeCamera* camera = fader.Get()) camera->grey = 0.0f;
}
