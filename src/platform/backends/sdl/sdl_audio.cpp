/*
 * Turns clips into what SDL_mixer can play, along two separate routes. A voice's clip is converted
 * by ForDevice, kept as a chunk in chunks_ and started on a free channel, with channelVoices_
 * recording which voice has it so that Stop and SetVolume can find it. Music becomes a WAV image
 * in musicBytes_ and plays on the mixer's own music channel. The mixer reads both kinds of buffer
 * in place, so a chunk or music object must be freed before its bytes change or go away.
 */
#include "platform/backends/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace platform::sdl {
namespace {

// A volume of 0..1 (clamped) on the mixer's scale.
int MixerVolume(float volume) {
    // With the mixer's maximum of 128, 0.5 gives 64 and 1.5 is clamped to 128.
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
        // The destructor runs only for a finished backend, so a failed opening has to undo the
        // subsystem start itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The device may have been opened with another rate or channel count than asked for, and clips
    // are converted to what it reports. The channel table takes its size from the number the mixer
    // really allocated.
    Mix_QuerySpec(&backend->deviceRate_, &backend->deviceFormat_, &backend->deviceChannels_);
    // As many channels as the service has voices.
    backend->channelVoices_.assign(
        static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(AudioService::kVoices))), 0);
    return backend;
}

// Playback stops before the chunks are freed, and the chunks go before the mixer closes; their
// bytes die later with the members.
SdlAudioBackend::~SdlAudioBackend() {
    StopMusic();
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip's chunk, converting on first use, which is how Prepare moves that work ahead of
// Play. The map keeps only a weak reference, so it does not hold clips alive.
Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    Chunk& entry = chunks_[clip.get()];
    // A live weak reference proves the entry is for this clip; an expired one means a new clip got
    // the address of a dead one, and the old chunk is replaced.
    if (entry.chunk && !entry.clip.expired()) return entry.chunk;
    if (entry.chunk) {
        Mix_FreeChunk(entry.chunk);
        entry.chunk = nullptr;
    }
    entry.clip = clip;
    entry.bytes = ForDevice(*clip, deviceRate_, deviceFormat_, deviceChannels_);
    // No chunk is stored for a failed conversion, so the next call tries again.
    if (entry.bytes.empty()) return nullptr;
    // The chunk points into entry.bytes without copying, so the bytes stay untouched until the
    // chunk is freed.
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
    return entry.chunk;
}

std::vector<unsigned char> SdlAudioBackend::ForDevice(const AudioClip& clip, int rate,
                                                      std::uint16_t format, int channels) {
    if (clip.samples.empty() || clip.sampleRate <= 0 || clip.channels <= 0 || clip.channels > 8 ||
        rate <= 0 || channels <= 0)
        return {};
    // SDL's audio stream resamples with a band-limited filter and converts the sample format
    // and the channels (a mono clip plays on both sides).
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format,
                           static_cast<Uint8>(channels), rate);
    if (!stream) return {};
    // The stream holds back the end of what it is given (its filter's reach, and more in this
    // SDL): the clip goes in with a tail of silence, and comes out cut to its own length.
    constexpr std::size_t kTailFrames = 4096;
    const auto inChannels = static_cast<std::size_t>(clip.channels);
    // An incomplete last frame is dropped: 5 stereo samples make 2 frames.
    const std::size_t inFrames = clip.samples.size() / inChannels;
    std::vector<float> padded((inFrames + kTailFrames) * inChannels, 0.0f);
    std::transform(clip.samples.begin(),
                   clip.samples.begin() + static_cast<std::ptrdiff_t>(inFrames * inChannels),
                   padded.begin(), [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
    // The length the clip should have at the new rate: 11025 frames at 22050 Hz become 22050
    // frames at 44100 Hz, or 88200 bytes in 16-bit stereo (4 bytes a frame).
    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(inFrames) * rate / clip.sampleRate));
    const std::size_t frameBytes =
        static_cast<std::size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    std::vector<unsigned char> bytes;
    bytes.reserve(outFrames * frameBytes);
    if (SDL_AudioStreamPut(stream, padded.data(),
                           static_cast<int>(padded.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        std::vector<unsigned char> buffer(4096 * frameBytes);
        int got = 0;
        // Stops once the clip's length is reached, or when the stream is empty (0) or fails
        // (negative).
        while (bytes.size() < outFrames * frameBytes &&
               (got = SDL_AudioStreamGet(stream, buffer.data(), static_cast<int>(buffer.size()))) >
                   0)
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    }
    // The last read may overshoot into the silent tail, which is cut off here.
    bytes.resize(std::min(bytes.size(), outFrames * frameBytes));
    SDL_FreeAudioStream(stream);
    return bytes;
}

// A voice that ended by itself stays in the table until its channel is reused; then the new voice
// overwrites it, so an old id cannot reach the new sound.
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
    // Channel -1 asks for the first free one; when all are busy the call returns -1 and the sound
    // is dropped. A loop count of -1 repeats without end, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelVoices_.size()) return;
    channelVoices_[static_cast<std::size_t>(channel)] = voice.value;
    // Set on each play, since the channel still has the volume of its previous voice.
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

namespace {

// Writes the low `size` bytes of the value, lowest first: 44100 (0xAC44) in 2 bytes gives 44 AC.
void PutLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 16-bit PCM WAV image of the clip, which the mixer's music decoder reads.
std::vector<unsigned char> WavImage(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) bytes.push_back(static_cast<unsigned char>(c));
    // The RIFF size leaves out its own 8 bytes of the 44-byte header: one second of mono at 44100
    // Hz has 88200 data bytes and writes 88236.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    for (char c : std::string_view("WAVEfmt ")) bytes.push_back(static_cast<unsigned char>(c));
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    // Bytes per second, then bytes per frame, both with 2 bytes a sample: 176400 and 4 for stereo
    // at 44100 Hz.
    PutLittleEndian(bytes, rate * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    for (char c : std::string_view("data")) bytes.push_back(static_cast<unsigned char>(c));
    PutLittleEndian(bytes, dataBytes, 4);
    for (float sample : clip.samples) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace

void SdlAudioBackend::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
    // Comes first because the old music still reads musicBytes_, which is replaced below. It also
    // means that an empty clip leaves silence.
    StopMusic();
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || clip->channels <= 0) return;
    musicBytes_ = WavImage(*clip);
    SDL_RWops* stream =
        SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    // The 1 hands the stream to the mixer, which closes it; the bytes stay ours.
    music_ = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music_) return;
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_PlayMusic(music_, -1);
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    Mix_VolumeMusic(MixerVolume(volume));
}

void SdlAudioBackend::StopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace platform::sdl
