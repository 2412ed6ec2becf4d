#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/devices/audio_clip.h"

namespace platform {

struct Time;

/// Identifies one playing sound; 0 is none.
struct VoiceId {
    std::uint32_t value = 0;
    bool IsNone() const { return value == 0; }
    bool operator==(const VoiceId&) const = default;
};

/// Where sounds become audible (a mixer on a sound device). The service calls it on the main
/// thread; the back end may mix on its own thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                      bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Makes what playing the clip needs (the clip in the device's format), so that its first
    /// play does not make it in play.
    virtual void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// The one music track, looping on the mixer's music channel (a back end without one
    /// stays silent).
    virtual void PlayMusic(const std::shared_ptr<const AudioClip>& /*clip*/, float /*volume*/) {}
    virtual void SetMusicVolume(float /*volume*/) {}
    virtual void StopMusic() {}
};

/// A play that the service recorded.
struct AudioPlayRecord {
    std::shared_ptr<const AudioClip> clip;
    /// The effective volume (player volume times any one-shot scale).
    float volume = 1.0f;
    bool oneShot = false;
    bool loop = false;
    VoiceId voice;
    /// The frame in which it started (the world's frame count).
    std::uint64_t frame = 0;
};

/// Plays audio clips on voices. Every play is recorded (the headless journal) and, when a
/// back end is attached, also played by it. A voice ends when it is stopped or its clip's
/// length in real time has passed (loops run until stopped). 32 voices play at once; a play
/// beyond that takes the voice that started first.
class AudioService {
public:
    static constexpr std::size_t kVoices = 32;

    /// Makes the whole journal at once, so that a play never allocates in play.
    explicit AudioService(const Time& time);

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                 bool oneShot);
    void Stop(VoiceId voice);
    /// Readies `clip` for playing on this back end and on any attached later, so that its first
    /// play allocates nothing there (a sound first heard in play).
    void Prepare(const std::shared_ptr<const AudioClip>& clip);
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;
    /// Voices playing now.
    std::size_t PlayingCount() const;

    void SetBackend(std::unique_ptr<AudioBackend> backend);

    /// Loops `clip` as the music (replacing any music) at `volume` (0..1).
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume);
    void SetMusicVolume(float volume);
    void StopMusic();
    /// The looping music, nullptr when none plays, and its volume.
    const std::shared_ptr<const AudioClip>& Music() const { return music_; }
    float MusicVolume() const { return musicVolume_; }

    /// The plays so far (the most recent `kRecordLimit` at most), oldest first.
    const std::vector<AudioPlayRecord>& Plays() const { return plays_; }
    std::uint64_t PlayCount() const { return playCount_; }
    static constexpr std::size_t kRecordLimit = 4096;

private:
    struct Voice {
        VoiceId id;
        double endTime = 0.0;
        bool loop = false;
        std::uint64_t startOrder = 0;
    };
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    bool Alive(const Voice& voice) const;

    const Time* time_;
    std::array<Voice, kVoices> voices_{};
    std::uint32_t nextId_ = 1;
    std::uint64_t playCount_ = 0;
    std::vector<AudioPlayRecord> plays_;
    std::vector<std::shared_ptr<const AudioClip>> prepared_;
    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<const AudioClip> music_;
    float musicVolume_ = 0.0f;
};

}  // namespace platform
