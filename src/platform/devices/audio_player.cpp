#include "platform/devices/audio_player.h"

#include "platform/world.h"

namespace platform {

void AudioPlayer::Play() {
    AudioService& audio = GetWorld().Audio();
    audio.Stop(main_);
    main_ = audio.Play(clip, volume, loop, false);
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    AudioService& audio = GetWorld().Audio();
    // The player remembers its last few one-shots so that Stop can end them; an older one
    // that is still playing just plays out.
    oneShots_[nextOneShot_] = audio.Play(oneShot, volume * volumeScale, false, true);
    nextOneShot_ = (nextOneShot_ + 1) % kOneShots;
}

void AudioPlayer::Stop() {
    AudioService& audio = GetWorld().Audio();
    audio.Stop(main_);
    main_ = {};
    for (VoiceId& voice : oneShots_) {
        audio.Stop(voice);
        voice = {};
    }
}

bool AudioPlayer::IsPlaying() const {
    return GetWorld().Audio().IsPlaying(main_);
}

void AudioPlayer::SetVolume(float value) {
    volume = value;
    GetWorld().Audio().SetVolume(main_, value);
}

void AudioPlayer::OnEnable() {
    if (playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        Play();
    }
}

void AudioPlayer::OnDisable() {
    Stop();
}

}  // namespace platform
