#pragma once

#include "platform/core/component.h"
#include "platform/devices/haptics_service.h"
#include "shared/shared_variable.h"

namespace Varnock::Managers {

/// Haptic feedback handlers for the scene's signals: one per pulse kind, each played only while
/// the player's vibration switch is on, plus a continuous buzz that ignores the switch.
class VibrationBehaviour : public platform::Component {
public:
    // Designer-set.
    /// The vibration switch of the pause menu; read at every pulse. Required.
    SharedBool* vibrationStatus = nullptr;
    platform::RequiredReferences Required() const override;

    /// The continuous buzz, intensity and sharpness 0..1, length in seconds.
    // Spelt as the design spells it; kept on purpose.
    float loopInstensity = 0.2f;
    float loopSharpness = 0.75f;
    float loopDuration = 1.0f;

    /// Switches the haptics service on.
    void OnStart() override;

    void Light() { StartVibration(platform::HapticKind::LightImpact); }
    void Soft() { StartVibration(platform::HapticKind::SoftImpact); }
    void Medium() { StartVibration(platform::HapticKind::MediumImpact); }
    void Heavy() { StartVibration(platform::HapticKind::HeavyImpact); }
    void Success() { StartVibration(platform::HapticKind::Success); }
    void Failure() { StartVibration(platform::HapticKind::Failure); }
    void Custom(platform::HapticKind kind) { StartVibration(kind); }

    /// Starts the continuous buzz with the loop fields, whatever the switch.
    void StartLoop();
    void CustomLoop(float intensity, float sharpness, float duration);
    void StopLoop();

protected:
    /// One pulse of `kind` and the log line "Vibration <kind>", or nothing while the switch
    /// is off.
    void StartVibration(platform::HapticKind kind);
};

}  // namespace Varnock::Managers
