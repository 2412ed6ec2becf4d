/*
 * Forwards scene signals to the world's haptics service. Pulses go through StartVibration, which
 * reads the player's switch each time and logs what it played; the loop methods go straight to the
 * service and do neither.
 */
#include "effects/vibration_behaviour.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/core/log.h"
#include "platform/world.h"

namespace Varnock::Managers {

platform::RequiredReferences VibrationBehaviour::Required() const {
    using platform::Require;
    return {Require("vibrationStatus", vibrationStatus)};
}

void VibrationBehaviour::OnStart() {
    GetWorld().Haptics().SetHapticsActive(true);
}

void VibrationBehaviour::StartLoop() {
    CustomLoop(loopInstensity, loopSharpness, loopDuration);
}

void VibrationBehaviour::CustomLoop(float intensity, float sharpness, float duration) {
    GetWorld().Haptics().Buzz(intensity, sharpness, duration);
}

void VibrationBehaviour::StopLoop() {
    GetWorld().Haptics().Stop();
}

void VibrationBehaviour::StartVibration(platform::HapticKind kind) {
    if (!vibrationStatus->Value()) return;
    GetWorld().Haptics().Pulse(kind);
    // Formatted on the stack: pulses come during play, where frames should not allocate.
    const std::string_view name = platform::HapticKindName(kind);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "Vibration %.*s",
                                     static_cast<int>(name.size()), name.data());
    // snprintf returns the length the full text would need, or a negative value on error. Clamping
    // to 0..63 keeps the view inside the buffer when a name was cut short.
    platform::log::Info(std::string_view(
        line, static_cast<std::size_t>(std::clamp(length, 0, int(sizeof line) - 1))));
}

}  // namespace Varnock::Managers
