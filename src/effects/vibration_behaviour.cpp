#include "effects/vibration_behaviour.h"

#include <string>

#include "platform/log.h"
#include "platform/world.h"

namespace Varnock::Managers {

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
    std::string line = "Vibration ";
    line += platform::HapticKindName(kind);
    platform::log::Info(line);
}

}  // namespace Varnock::Managers
