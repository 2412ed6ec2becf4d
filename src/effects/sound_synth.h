#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/audio_clip.h"

/// Makes the game's sounds from code: tones, chords and noise bursts mixed into a mono buffer of
/// float samples (-1..1). Deterministic: the same calls give the same samples on every run.
class SoundSynth {
public:
    enum class Waveform : std::uint8_t { Sine, Square, Triangle };

    static constexpr int kSampleRate = 44100;

    /// A silent buffer of `seconds` at `sampleRate` samples per second.
    explicit SoundSynth(float seconds, int sampleRate = kSampleRate);

    /// One voice from `startSeconds` lasting `duration`: its pitch glides from `fromHz` to
    /// `toHz`, with a linear attack and release (seconds) against clicks at the edges.
    SoundSynth& Tone(Waveform wave, float fromHz, float toHz, float startSeconds, float duration,
                     float gain, float attack = 0.005f, float release = 0.03f);
    /// A steady tone of one pitch.
    SoundSynth& Blip(Waveform wave, float hz, float startSeconds, float duration, float gain);
    /// Several pitches at once, each at `gain` / count so a chord is as loud as a tone.
    SoundSynth& Chord(Waveform wave, std::initializer_list<float> hz, float startSeconds,
                      float duration, float gain);
    /// White noise that decays exponentially to 1/1000 over `duration` (a thud or a crash).
    SoundSynth& NoiseBurst(float startSeconds, float duration, float gain, std::uint64_t seed = 1);

    /// Scales the mix so that its loudest sample is `peak` (silence stays silent).
    SoundSynth& Normalize(float peak = 0.9f);

    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    std::vector<float> TakeSamples() { return std::move(samples_); }

    /// The mix as a mono clip named `name` (the buffer moves into the clip).
    std::shared_ptr<platform::AudioClip> TakeClip(std::string name);

    /// The frequency of the note `semitones` above (or below) concert A (440 Hz).
    static float Note(int semitonesFromA4);

private:
    int FirstSample(float seconds) const;

    int sampleRate_;
    std::vector<float> samples_;
};

/// The sounds the game plays, made by SoundSynth at load time (each a short mono clip).
struct GameSounds {
    /// A cool character enters the door: a bright rising arpeggio.
    static constexpr std::string_view kCool = "cool";
    /// A lame character enters the door: a falling square-wave groan.
    static constexpr std::string_view kLame = "lame";
    /// Something hits a wall: a soft swoosh over a low thump.
    static constexpr std::string_view kWall = "wall";
    /// The level is won: an arpeggio that lands on a held major chord.
    static constexpr std::string_view kWin = "win";
    /// The level is lost: three falling minor notes.
    static constexpr std::string_view kLose = "lose";
    /// A button press: a short tick.
    static constexpr std::string_view kClick = "click";

    /// Variants of every sound (the same gesture at other pitches), picked at random per play.
    static constexpr int kVariants = 3;

    static std::span<const std::string_view> Names();
    /// Variant `variant` (0 .. kVariants - 1) of the clip of that name, freshly made; nullptr for
    /// a name not listed above or a variant out of range. Variant 0 is named like the sound,
    /// the others "<name>#<variant>".
    static std::shared_ptr<platform::AudioClip> Make(std::string_view name, int variant = 0);
    /// The same, raised by `semitones` (a streak's step, a result's star), named
    /// "<name>+<semitones>" and then "#<variant>" for the others.
    static std::shared_ptr<platform::AudioClip> MakeRaised(std::string_view name, int variant,
                                                           int semitones);
};
