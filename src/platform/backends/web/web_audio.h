#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/devices/audio_service.h"

namespace platform::web {

/// Plays the audio service's voices through the browser's Web Audio, by way of emscripten's
/// OpenAL: each clip becomes one 16-bit buffer (made once and kept while the clip lives), each
/// voice one source, the music one more. Browsers keep sound off until the page's first touch or
/// click; the page resumes the audio then.
class WebAudioBackend final : public AudioBackend {
public:
    /// Opens the default device; nullptr with the reason in `error` when there is none.
    static std::unique_ptr<WebAudioBackend> Create(std::string& error);
    ~WebAudioBackend() override;

    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
              bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    /// The music loops on a source of its own, beside the voices.
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    WebAudioBackend() = default;
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    /// The source playing `voice`, or -1.
    int SourceOf(VoiceId voice) const;

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned int id = 0;
    };
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    /// As many sources as the service has voices, and the voice each plays (0 when free).
    std::vector<unsigned int> sources_;
    std::vector<std::uint32_t> sourceVoices_;
    unsigned int musicSource_ = 0;
    /// Holds the music's buffer alive while it loops.
    std::shared_ptr<const AudioClip> music_;
};

}  // namespace platform::web
