/*
 * Builds short mono clips by adding voices into one float buffer. A maker function sizes a
 * SoundSynth and mixes tones, chords or noise at a pitch factor; MakeRaised picks the maker by
 * name, normalizes the result and takes it as a clip. Voices add up without a limit, so the mix
 * may leave -1..1 until Normalize runs, and TakeClip comes last because it moves the buffer out.
 */
#include "effects/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"

namespace {

float Oscillator(SoundSynth::Waveform wave, double phase) {
    // `phase` counts cycles; only its fraction matters.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case SoundSynth::Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case SoundSynth::Waveform::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        // Rises from -1 to 1 over the first half cycle and falls back over the second: 0.25 gives
        // 0, 0.5 gives 1 and 0.75 gives 0.
        case SoundSynth::Waveform::Triangle:
            return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    }
    return 0.0f;
}

}  // namespace

// A negative length counts as zero and the sample count is rounded: 0.32 s at 44100 gives 14112
// samples. sampleRate_ must stay declared before samples_, whose size is computed from it.
SoundSynth::SoundSynth(float seconds, int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate_ + 0.5f), 0.0f) {}

int SoundSynth::FirstSample(float seconds) const {
    return static_cast<int>(std::lround(std::max(0.0f, seconds) * sampleRate_));
}

SoundSynth& SoundSynth::Tone(Waveform wave, float fromHz, float toHz, float startSeconds,
                             float duration, float gain, float attack, float release) {
    const int first = FirstSample(startSeconds);
    const int count = FirstSample(duration);
    // A voice that runs past the buffer is cut there. The envelope still follows the full count,
    // so a cut voice loses its release.
    const int end = std::min(first + count, static_cast<int>(samples_.size()));
    const float attackSamples = std::max(1.0f, attack * sampleRate_);
    const float releaseSamples = std::max(1.0f, release * sampleRate_);
    double phase = 0.0;
    for (int i = first; i < end; ++i) {
        const int k = i - first;
        // Runs from 0 to 1 so the last sample has toHz; a one-sample voice would otherwise divide
        // by zero.
        const float along = count > 1 ? static_cast<float>(k) / (count - 1) : 0.0f;
        const float hz = fromHz + (toHz - fromHz) * along;
        // The lowest ramp wins. The default 0.005 s attack at 44100 spans 220.5 samples, so the
        // first sample gets 1/220.5 rather than zero.
        const float envelope = std::min(
            {1.0f, (k + 1) / attackSamples, static_cast<float>(count - k) / releaseSamples});
        samples_[static_cast<std::size_t>(i)] += gain * envelope * Oscillator(wave, phase);
        // Adding up the phase step by step keeps the wave continuous while the pitch glides.
        phase += static_cast<double>(hz) / sampleRate_;
    }
    return *this;
}

SoundSynth& SoundSynth::Blip(Waveform wave, float hz, float startSeconds, float duration,
                             float gain) {
    return Tone(wave, hz, hz, startSeconds, duration, gain);
}

SoundSynth& SoundSynth::Chord(Waveform wave, std::initializer_list<float> hz, float startSeconds,
                              float duration, float gain) {
    if (hz.size() == 0) return *this;
    // Four pitches at gain 1.0 get 0.25 each; the check above keeps an empty list from dividing by
    // zero.
    const float each = gain / static_cast<float>(hz.size());
    for (float pitch : hz) Tone(wave, pitch, pitch, startSeconds, duration, each);
    return *this;
}

SoundSynth& SoundSynth::NoiseBurst(float startSeconds, float duration, float gain,
                                   std::uint64_t seed) {
    platform::Random random(seed);
    const int first = FirstSample(startSeconds);
    // At least one sample, because the decay rate divides by count.
    const int count = std::max(1, FirstSample(duration));
    const int end = std::min(first + count, static_cast<int>(samples_.size()));
    // Decays to 1/1000 (-60 dB) at the end of the burst.
    const double decayPerSample = std::log(1000.0) / count;
    for (int i = first; i < end; ++i) {
        const float envelope = static_cast<float>(std::exp(-decayPerSample * (i - first)));
        samples_[static_cast<std::size_t>(i)] += gain * envelope * random.Range(-1.0f, 1.0f);
    }
    return *this;
}

SoundSynth& SoundSynth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    // Silence has no peak to scale by and would divide by zero.
    if (loudest <= 0.0f) return *this;
    const float scale = peak / loudest;
    for (float& sample : samples_) sample *= scale;
    return *this;
}

float SoundSynth::Note(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz, 3 about 523 Hz and -9 about 262 Hz.
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

std::shared_ptr<platform::AudioClip> SoundSynth::TakeClip(std::string name) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->channels = 1;
    clip->samples = TakeSamples();
    return clip;
}

namespace {

// Kept apart from the name checks in MakeRaised, so a new sound needs an entry here and a branch
// there.
constexpr std::string_view kGameSoundNames[] = {GameSounds::kCool, GameSounds::kLame,
                                                GameSounds::kWall, GameSounds::kWin,
                                                GameSounds::kLose, GameSounds::kClick};

using Wave = SoundSynth::Waveform;

// Notes as semitones from A4 (440 Hz).
constexpr int kC5 = 3, kE5 = 7, kG5 = 10, kC6 = 15, kE6 = 19, kG6 = 22;
constexpr int kC4 = -9, kEb4 = -6, kG4 = -2;

// Each maker takes a pitch factor: the variants of a sound are the same gesture a few
// semitones apart (and, for noisy ones, another noise), so a run of them does not drone.
SoundSynth MakeCool(float p, std::uint64_t) {
    SoundSynth synth(0.32f);
    const int notes[] = {kC6, kE6, kG6};
    for (int i = 0; i < 3; ++i) {
        const float hz = SoundSynth::Note(notes[i]) * p;
        // Notes start 0.07 s apart and last 0.12 s, so neighbours overlap by 0.05 s and the last
        // ends at 0.26 s, inside the 0.32 s buffer.
        synth.Blip(Wave::Sine, hz, 0.07f * i, 0.12f, 0.8f);
        synth.Blip(Wave::Triangle, hz * 2.0f, 0.07f * i, 0.08f, 0.15f);
    }
    return synth;
}

SoundSynth MakeLame(float p, std::uint64_t) {
    SoundSynth synth(0.5f);
    synth.Tone(Wave::Square, 330.0f * p, 220.0f * p, 0.0f, 0.2f, 0.35f);
    synth.Tone(Wave::Square, 250.0f * p, 150.0f * p, 0.22f, 0.26f, 0.35f, 0.005f, 0.12f);
    return synth;
}

SoundSynth MakeWall(float p, std::uint64_t seed) {
    // A soft swoosh and a velvet thud: sweeping someone aside is part of the job.
    SoundSynth synth(0.3f);
    synth.NoiseBurst(0.0f, 0.18f, 0.5f, seed);
    synth.Tone(Wave::Sine, 140.0f * p, 60.0f * p, 0.0f, 0.22f, 0.9f, 0.002f, 0.1f);
    return synth;
}

SoundSynth MakeWin(float p, std::uint64_t) {
    SoundSynth synth(1.1f);
    const int notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i)
        synth.Blip(Wave::Triangle, SoundSynth::Note(notes[i]) * p, 0.1f * i, 0.14f, 0.7f);
    // Enters at 0.4 s, while the last arpeggio note sounds until 0.44 s, and ends at 1.1 s
    // together with the buffer.
    synth.Chord(Wave::Sine,
                {SoundSynth::Note(kC5) * p, SoundSynth::Note(kE5) * p, SoundSynth::Note(kG5) * p,
                 SoundSynth::Note(kC6) * p},
                0.4f, 0.7f, 1.0f);
    return synth;
}

SoundSynth MakeLose(float p, std::uint64_t) {
    SoundSynth synth(0.95f);
    const int notes[] = {kG4, kEb4, kC4};
    for (int i = 0; i < 3; ++i) {
        const float hz = SoundSynth::Note(notes[i]) * p;
        // Each note sags by 3% in pitch. The last starts at 0.5 s and lasts 0.45 s, filling the
        // 0.95 s buffer.
        synth.Tone(Wave::Triangle, hz, hz * 0.97f, 0.25f * i, i == 2 ? 0.45f : 0.22f, 0.8f, 0.01f,
                   0.08f);
    }
    return synth;
}

SoundSynth MakeClick(float p, std::uint64_t) {
    SoundSynth synth(0.04f);
    synth.Tone(Wave::Sine, 1400.0f * p, 900.0f * p, 0.0f, 0.035f, 0.8f, 0.001f, 0.02f);
    return synth;
}

// Semitone steps of the variants: the first is the sound as designed.
constexpr int kVariantShifts[GameSounds::kVariants] = {0, 2, -3};

}  // namespace

std::span<const std::string_view> GameSounds::Names() {
    return kGameSoundNames;
}

std::shared_ptr<platform::AudioClip> GameSounds::Make(std::string_view name, int variant) {
    return MakeRaised(name, variant, 0);
}

std::shared_ptr<platform::AudioClip> GameSounds::MakeRaised(std::string_view name, int variant,
                                                            int semitones) {
    SoundSynth (*make)(float, std::uint64_t) = nullptr;
    // How loud each sound peaks: the big moments loudest, the routine ones softer.
    float peak = 0.9f;
    if (name == kCool) {
        make = MakeCool;
        peak = 0.75f;
    } else if (name == kLame) {
        make = MakeLame;
        peak = 0.7f;
    } else if (name == kWall) {
        make = MakeWall;
        peak = 0.5f;
    } else if (name == kWin) {
        make = MakeWin;
    } else if (name == kLose) {
        make = MakeLose;
        peak = 0.8f;
    } else if (name == kClick) {
        make = MakeClick;
        peak = 0.5f;
    }
    // Must come before kVariantShifts is indexed, since variant is the caller's number.
    if (!make || variant < 0 || variant >= kVariants) return nullptr;
    // Shifts are summed before the conversion: variant 2 raised by 3 semitones gives -3 + 3 = 0, a
    // factor of 1.
    const float pitch =
        std::pow(2.0f, static_cast<float>(kVariantShifts[variant] + semitones) / 12.0f);
    std::string clipName = std::string(name);
    if (semitones != 0) clipName += "+" + std::to_string(semitones);
    if (variant != 0) clipName += "#" + std::to_string(variant);
    // The seed depends on the variant alone, so a raised wall sound keeps its variant's noise and
    // only its tone moves.
    return make(pitch, 7 + static_cast<std::uint64_t>(variant)).Normalize(peak).TakeClip(clipName);
}
