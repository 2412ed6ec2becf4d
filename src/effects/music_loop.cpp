#include "effects/music_loop.h"

#include <algorithm>

#include "effects/sound_synth.h"
#include "platform/devices/audio_service.h"
#include "platform/world.h"

namespace {

using Wave = SoundSynth::Waveform;

// A minor groove: A, F, C, G under the bass, one chord per half bar.
constexpr int kRoots[4] = {-24, -28, -21, -26};

}  // namespace

std::shared_ptr<platform::AudioClip> ClubMusic::Make() {
    const float beat = 1.0f / kBeatsPerSecond;
    SoundSynth synth(kBeats * beat);
    for (int i = 0; i < kBeats; ++i) {
        const float t = i * beat;
        // Kick: a fast pitch drop.
        synth.Tone(Wave::Sine, 150.0f, 42.0f, t, 0.22f, 0.9f, 0.002f, 0.08f);
        // Hats on the off-beat, claps on two and four.
        synth.NoiseBurst(t + 0.5f * beat, 0.05f, 0.16f, 11 + static_cast<std::uint64_t>(i));
        if (i % 2 == 1) synth.NoiseBurst(t, 0.12f, 0.22f, 101 + static_cast<std::uint64_t>(i));
        // The bass on eighths, an octave jump on the second one.
        const int root = kRoots[(i / 4) % 4];
        for (int eighth = 0; eighth < 2; ++eighth)
            synth.Tone(Wave::Square, SoundSynth::Note(root + 12 * eighth),
                       SoundSynth::Note(root + 12 * eighth), t + eighth * 0.5f * beat, 0.45f * beat,
                       0.12f, 0.004f, 0.05f);
        // A chord stab at the start of every half bar.
        if (i % 4 == 0) {
            const int chordRoot = root + 24;
            synth.Chord(Wave::Triangle,
                        {SoundSynth::Note(chordRoot), SoundSynth::Note(chordRoot + 3),
                         SoundSynth::Note(chordRoot + 7)},
                        t + 0.5f * beat, 0.35f * beat, 0.3f);
        }
    }
    return synth.Normalize(0.8f).TakeClip("club-beat");
}

float MusicBehaviour::TargetVolume() const {
    if (audioStatus && !audioStatus->Value()) return 0.0f;
    if (paused && paused->Value()) return std::min(pausedVolume, dropped_ ? droppedVolume : volume);
    return dropped_ ? droppedVolume : volume;
}

void MusicBehaviour::OnStart() {
    GetWorld().Audio().PlayMusic(music, TargetVolume());
}

void MusicBehaviour::OnUpdate() {
    GetWorld().Audio().SetMusicVolume(TargetVolume());
}

void MusicBehaviour::OnDestroy() {
    GetWorld().Audio().StopMusic();
}
