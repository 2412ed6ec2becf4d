/*
 * Tests the switch first, so a muted call never asks for the world's random generator.
 */
#include "effects/audio_behaviour.h"

#include "platform/world.h"

namespace Varnock::Managers {

void AudioBehaviour::PlaySound(const SoundSet& sound) {
    if (!audioStatus->Value()) return;
    auto clip = sound.GetSound(GetWorld().GetRandom());
    if (!clip) return;
    platform::AudioPlayer& player = *audioSource;
    if (sound.isOnePlayShoot) {
        player.PlayOneShot(clip, sound.volume);
    } else {
        // Nothing reads the local clip after this, so it can be moved.
        player.clip = std::move(clip);
        player.SetVolume(sound.volume);
        player.Play();
    }
}

}  // namespace Varnock::Managers
