#pragma once

#include <vector>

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
    /// A streak: each Play after the first plays the next of these (the same sound raised step
    /// by step), the last one again once they run out, until ResetStreak. Empty: always `sound`.
    std::vector<const Varnock::Managers::SoundSet*> streakSounds;

    platform::RequiredReferences Required() const override;

    void Play();
    /// Readies the clips of its sounds with the audio service, before any is played.
    void OnCreate() override;
    /// The streak ends (a lame entry): the next Play is `sound` again.
    void ResetStreak() { streak_ = 0; }
    int Streak() const { return streak_; }

private:
    int streak_ = 0;
};
