#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/devices/haptics_service.h"

class ScreenControl;
namespace Varnock::Managers {
class AudioBehaviour;
class SoundSet;
class VibrationBehaviour;
}  // namespace Varnock::Managers

/// One moment of feedback, bound to the signal that marks it: a haptic pulse, a sound and, for
/// the hard moments, a screen shake. The switches of the pause menu are honoured by the haptics
/// and the sound behaviours themselves.
class FeedbackCue : public platform::Component {
public:
    enum class Shake { None, Normal, Stronger };

    // Required.
    platform::Ref<Varnock::Managers::VibrationBehaviour> haptics;
    platform::Ref<Varnock::Managers::AudioBehaviour> speaker;
    const Varnock::Managers::SoundSet* sound = nullptr;
    /// Required when the cue shakes.
    platform::Ref<ScreenControl> screen;

    platform::HapticKind pulse = platform::HapticKind::LightImpact;
    Shake shake = Shake::None;

    platform::RequiredReferences Required() const override;

    void Play();
};
