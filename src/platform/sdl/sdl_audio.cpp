/*
 * Plays clips through SDL_mixer, with one mixer channel for each sounding voice. A clip is
 * converted to the device's rate and channels the first time it plays, and the result is kept for
 * later plays. A table from channel to voice id, with 0 for a channel not yet used or stopped,
 * lets Stop and SetVolume find the channel that Play was given.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace platform::sdl {
namespace {

// A volume of 0..1 (clamped) on the mixer's scale.
int MixerVolume(float volume) {
    // Rounds to the nearest step: 0.5 becomes 64 of the mixer's 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio cannot start: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        // The subsystem was started just above, so a failed device open has to give it back here;
        // no backend exists yet whose destructor could.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    Uint16 format = 0;
    // Asks what was really opened, since the device may run at another rate or channel count than
    // requested, and ChunkFor converts to these values.
    Mix_QuerySpec(&backend->deviceRate_, &format, &backend->deviceChannels_);
    // As many channels as the service has voices.
    backend->channelVoices_.assign(
        static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(AudioService::kVoices))), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks go, because the mixer reads their samples while a channel
    // plays. The mixer is closed before the subsystem it runs on.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    Chunk& entry = chunks_[clip.get()];
    // The cache is keyed by address, and a new clip can land where a dead one was. The expired
    // weak pointer exposes that case, and the entry is converted anew.
    if (entry.chunk && !entry.clip.expired()) return entry.chunk;
    if (entry.chunk) {
        Mix_FreeChunk(entry.chunk);
        entry.chunk = nullptr;
    }
    entry.clip = clip;
    if (clip->samples.empty() || clip->sampleRate <= 0 || clip->channels <= 0) return nullptr;
    // Resample (nearest) to the device's rate and spread or mix to its channels.
    const std::size_t inFrames = clip->samples.size() / static_cast<std::size_t>(clip->channels);
    // Source frames per output frame: a 22050 Hz clip on a 44100 Hz device gives 0.5, so 100
    // frames become 200.
    const double step = static_cast<double>(clip->sampleRate) / deviceRate_;
    const std::size_t outFrames = static_cast<std::size_t>(std::floor(inFrames / step));
    entry.bytes.assign(outFrames * static_cast<std::size_t>(deviceChannels_) * sizeof(Sint16), 0);
    auto* out = reinterpret_cast<Sint16*>(entry.bytes.data());
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const std::size_t source =
            std::min(inFrames - 1, static_cast<std::size_t>(static_cast<double>(frame) * step));
        for (int channel = 0; channel < deviceChannels_; ++channel) {
            // A mono clip feeds its one channel to both sides of a stereo device; channels beyond
            // the device's count are not read.
            const int from = std::min(channel, clip->channels - 1);
            const float sample =
                std::clamp(clip->samples[source * static_cast<std::size_t>(clip->channels) + from],
                           -1.0f, 1.0f);
            out[frame * static_cast<std::size_t>(deviceChannels_) + channel] =
                static_cast<Sint16>(std::lround(sample * 32767.0f));
        }
    }
    // The chunk points into entry.bytes without copying, so the bytes must stay unchanged as long
    // as the chunk lives.
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
    return entry.chunk;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    for (std::size_t i = 0; i < channelVoices_.size(); ++i)
        if (channelVoices_[i] == voice.value) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                           float volume, bool loop) {
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelVoices_.size()) return;
    // A sound that ends by itself leaves its voice id in the table until the channel is given to
    // another voice here.
    channelVoices_[static_cast<std::size_t>(channel)] = voice.value;
    Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoices_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace platform::sdl
