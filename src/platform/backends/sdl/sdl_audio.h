#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/devices/audio_service.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform::sdl {

/// Plays the audio service's voices through SDL_mixer: each clip's float samples become a
/// chunk in the device's format and rate (made once per clip and kept while the clip lives),
/// each voice a mixer channel.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the default sound device; nullptr with the reason in `error` when there is none.
    static std::unique_ptr<SdlAudioBackend> Create(std::string& error);
    ~SdlAudioBackend() override;

    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
              bool loop) override;
    void Stop(VoiceId voice) override;
    void Prepare(const std::shared_ptr<const AudioClip>& clip) override { ChunkFor(clip); }
    void SetVolume(VoiceId voice, float volume) override;
    /// The music plays on the mixer's music channel, from a WAV image made of the clip.
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

    /// The clip as the device plays it: resampled to `rate` (SDL's audio stream, so pitch and
    /// length stay), in SDL's sample `format` with `channels` channels; empty for a clip
    /// without samples or a conversion SDL cannot make.
    static std::vector<unsigned char> ForDevice(const AudioClip& clip, int rate,
                                                std::uint16_t format, int channels);

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;

    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> bytes;
    };
    int deviceRate_ = 44100;
    std::uint16_t deviceFormat_ = 0x8010;  // AUDIO_S16LSB until the device says
    int deviceChannels_ = 2;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    /// The voice playing on each mixer channel (0 when free).
    std::vector<std::uint32_t> channelVoices_;
    Mix_Music* music_ = nullptr;
    std::vector<unsigned char> musicBytes_;
};

}  // namespace platform::sdl
