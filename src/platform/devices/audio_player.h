#pragma once

#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/devices/audio_clip.h"
#include "platform/devices/audio_service.h"

namespace platform {

/// Plays clips from a scene object through the world's audio service.
/// Play replaces what the player plays with `clip`; PlayOneShot starts another sound that
/// overlaps it. Stop, disabling or destroying the player ends all its sounds.
class AudioPlayer : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    /// 0..1; applies to Play and scales one-shots. A change reaches the sound of Play at once.
    float volume = 1.0f;
    bool loop = false;
    /// Plays `clip` when the component is first enabled.
    bool playOnAwake = false;

    /// Plays `clip` from its start, replacing the sound that Play started before.
    void Play();
    /// Plays `oneShot` at volume × volumeScale, overlapping everything else.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    /// Whether the sound of Play is still playing.
    bool IsPlaying() const;
    void SetVolume(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::size_t kOneShots = 8;
    VoiceId main_;
    std::array<VoiceId, kOneShots> oneShots_{};
    std::size_t nextOneShot_ = 0;
    bool awakePlayed_ = false;
};

}  // namespace platform
