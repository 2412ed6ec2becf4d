/*
 * Turns the two shake requests into one rotational punch on the component's own transform. Both go
 * through Shake, which claims isShaking, and the tween's completion callback releases it.
 */
#include "effects/screen_control.h"

#include <glm/glm.hpp>

#include "platform/animation/tween_service.h"
#include "platform/world.h"
#include "shared/shared_variable.h"

platform::RequiredReferences ScreenControl::Required() const {
    using platform::Require;
    return {Require("strength", strength), Require("strongerStrength", strongerStrength)};
}

namespace {
constexpr float kShakeSeconds = 1.0f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeElasticity = 2.0f;
}  // namespace

void ScreenControl::ScreenShake() {
    Shake(strength);
}

void ScreenControl::StrongerScreenShake() {
    Shake(strongerStrength);
}

void ScreenControl::Shake(const SharedFloat* angle) {
    // A missing strength asset is a scene error; shaking by nothing is the safe answer.
    if (isShaking || !angle) return;
    // Read at each request, so turning the switch on during a shake only affects the next one.
    if (reducedMotion && reducedMotion->Value()) return;
    isShaking = true;
    // The angle fills the y component alone: a strength of 3 punches by (0, 3, 0).
    GetWorld()
        .Tweens()
        .PunchRotation(*this, GetTransform(), glm::vec3(0.0f, angle->Value(), 0.0f), kShakeSeconds,
                       kShakeVibrato, kShakeElasticity)
        .OnComplete([this] { isShaking = false; });
}
