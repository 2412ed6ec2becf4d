#pragma once

#include "effects/sound_set.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/devices/audio_player.h"
#include "shared/shared_variable.h"

namespace Varnock::Managers {

/// Plays a random clip of a sound set on its audio player while the sound switch is on.
class AudioBehaviour : public platform::Component {
public:
    // Designer-set, required.
    /// The sound switch of the pause menu; read at every play.
    SharedBool* audioStatus = nullptr;
    /// The player that plays the clips.
    platform::Ref<platform::AudioPlayer> audioSource;

    /// One-shot sets overlap what plays; others replace it (clip and volume, then play).
    /// Nothing while the switch is off, or for a set without clips.
    void PlaySound(const SoundSet& sound);
};

}  // namespace Varnock::Managers
