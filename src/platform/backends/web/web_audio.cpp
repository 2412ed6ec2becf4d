/*
 * Turns clip samples into OpenAL buffers and plays them on a fixed pool of sources, with one
 * further source for music. Playing a sound goes from clip to buffer, then from voice to source,
 * and is dropped quietly if either step finds nothing. The sources and the voices assigned to them
 * sit in two vectors that share an index, with 0 marking a source that no voice holds. Buffers are
 * shared by voices and music, and are swept only when another one is asked for.
 */
#include "platform/backends/web/web_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>

namespace platform::web {
namespace {

// Sets the length of both sources_ and sourceVoices_, so at most 32 voices sound at once, music
// not counted.
constexpr int kSources = 32;

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::Create(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "the browser offers no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context can be null here or exist without becoming current, so the cleanup tests it
    // before destroying it and closes the device last.
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the browser's audio cannot start";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<WebAudioBackend> backend(new WebAudioBackend());
    backend->device_ = device;
    backend->context_ = context;
    // Sized before alGenSources, which writes its 32 names straight into the vector's storage.
    backend->sources_.resize(kSources);
    backend->sourceVoices_.assign(kSources, 0);
    alGenSources(kSources, backend->sources_.data());
    alGenSources(1, &backend->musicSource_);
    return backend;
}

// Sources go before buffers because OpenAL refuses to delete a buffer still attached to a source.
// These calls need the current context, so it is released and destroyed only afterwards.
WebAudioBackend::~WebAudioBackend() {
    alSourceStop(musicSource_);
    alDeleteSources(1, &musicSource_);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Returns the clip's cached buffer or makes one. The cache is keyed by the clip's address, which a
// new clip may reuse once the old one is gone; sweeping expired entries before the lookup keeps
// such a clip from getting the old sound. The result is 0 when the clip has no samples or no valid
// rate or channel count, and both callers then play nothing.
unsigned int WebAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Buffers of clips that are gone are freed before a new one is made.
    for (auto it = buffers_.begin(); it != buffers_.end();)
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.id;
    if (clip->samples.empty() || clip->sampleRate <= 0 || clip->channels <= 0) return 0;
    std::vector<std::int16_t> pcm(clip->samples.size());
    // Clamping keeps the product within 16 bits: 1.5 becomes 32767 and -1.0 becomes -32767, while
    // 0.5 gives 16383 because the cast drops the fraction.
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    });
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip->channels >= 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    buffers_[clip.get()] = {clip, id};
    return id;
}

int WebAudioBackend::SourceOf(VoiceId voice) const {
    for (std::size_t i = 0; i < sourceVoices_.size(); ++i)
        if (sourceVoices_[i] == voice.value) return static_cast<int>(i);
    return -1;
}

void WebAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                           float volume, bool loop) {
    if (!clip) return;
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    // A free source, else the one this voice had, else the first that has finished.
    int slot = SourceOf(voice);
    // The loop is skipped when the voice already has a source, so replaying a voice restarts it
    // there. Otherwise the lowest index that is unassigned or not playing wins. With all 32
    // playing for other voices, slot stays -1 and the new sound is dropped.
    for (std::size_t i = 0; slot < 0 && i < sources_.size(); ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (sourceVoices_[i] == 0 || state != AL_PLAYING) slot = static_cast<int>(i);
    }
    if (slot < 0) return;
    const ALuint source = sources_[static_cast<std::size_t>(slot)];
    // OpenAL rejects a buffer change on a source that is playing or paused, so the stop must come
    // first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(source);
    // Overwrites the finished voice that held this source, so a later Stop or SetVolume for that
    // voice finds no source and does nothing.
    sourceVoices_[static_cast<std::size_t>(slot)] = voice.value;
}

void WebAudioBackend::Stop(VoiceId voice) {
    const int slot = SourceOf(voice);
    if (slot < 0) return;
    alSourceStop(sources_[static_cast<std::size_t>(slot)]);
    sourceVoices_[static_cast<std::size_t>(slot)] = 0;
}

void WebAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int slot = SourceOf(voice);
    if (slot >= 0)
        alSourcef(sources_[static_cast<std::size_t>(slot)], AL_GAIN,
                  std::clamp(volume, 0.0f, 1.0f));
}

// Stopping first lets go of the previous clip, so the sweep in BufferFor can free its buffer if
// nothing else owns it. A null clip therefore just ends the music.
void WebAudioBackend::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    StopMusic();
    if (!clip) return;
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    music_ = clip;
    alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(musicSource_, AL_LOOPING, AL_TRUE);
    alSourcef(musicSource_, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(musicSource_);
}

// Lasts until the next PlayMusic, which sets the gain from its own argument.
void WebAudioBackend::SetMusicVolume(float volume) {
    alSourcef(musicSource_, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::StopMusic() {
    alSourceStop(musicSource_);
    // Detached before music_ is released, since an attached buffer could not be deleted by a later
    // sweep.
    alSourcei(musicSource_, AL_BUFFER, 0);
    music_.reset();
}

}  // namespace platform::web
