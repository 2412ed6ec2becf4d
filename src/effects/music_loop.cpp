/*
 * Synthesises a loop for a music style and has the world's audio service play it. Make lays
 * sixteen beats of one groove into a SoundSynth, and each groove places its drums, bass and chords
 * at times counted in beats. MusicBehaviour starts a clip on start, sends the volume again on each
 * update and stops the music when destroyed. PlayStyle keeps the clips it makes, so returning to
 * an earlier style needs no new synthesis. Both places that start music choose the clip through
 * Playing, which goes by the current style.
 */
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

namespace {

void Kick(SoundSynth& synth, float t) {
    // A fast pitch drop.
    synth.Tone(Wave::Sine, 150.0f, 42.0f, t, 0.22f, 0.9f, 0.002f, 0.08f);
}

// Stacks the notes three and seven semitones above the root, a minor third and a fifth.
void MinorChord(SoundSynth& synth, int root, float t, float duration, float gain) {
    synth.Chord(Wave::Triangle,
                {SoundSynth::Note(root), SoundSynth::Note(root + 3), SoundSynth::Note(root + 7)}, t,
                duration, gain);
}

// The first chapter's loop.
void FourOnTheFloor(SoundSynth& synth, float beat, int key) {
    for (int i = 0; i < ClubMusic::kBeats; ++i) {
        const float t = i * beat;
        Kick(synth, t);
        // Hats on the off-beat, claps on two and four.
        synth.NoiseBurst(t + 0.5f * beat, 0.05f, 0.16f, 11 + static_cast<std::uint64_t>(i));
        // Beats count from zero, so odd ones are the second and fourth of each group of four.
        if (i % 2 == 1) synth.NoiseBurst(t, 0.12f, 0.22f, 101 + static_cast<std::uint64_t>(i));
        // The bass on eighths, an octave jump on the second one.
        const int root = kRoots[(i / 4) % 4] + key;
        // The root changes every four beats: beats 0 to 3 take -24, beats 4 to 7 take -28 and
        // beats 12 to 15 take -26, so sixteen beats go through the table exactly once.
        for (int eighth = 0; eighth < 2; ++eighth)
            synth.Tone(Wave::Square, SoundSynth::Note(root + 12 * eighth),
                       SoundSynth::Note(root + 12 * eighth), t + eighth * 0.5f * beat, 0.45f * beat,
                       0.12f, 0.004f, 0.05f);
        // A chord stab at the start of every half bar.
        if (i % 4 == 0) MinorChord(synth, root + 24, t + 0.5f * beat, 0.35f * beat, 0.3f);
    }
}

// Open hats on every off-beat, a bouncing octave bass and a short stab on each off-beat.
void Disco(SoundSynth& synth, float beat, int key) {
    for (int i = 0; i < ClubMusic::kBeats; ++i) {
        const float t = i * beat;
        Kick(synth, t);
        synth.NoiseBurst(t + 0.5f * beat, 0.16f, 0.14f, 211 + static_cast<std::uint64_t>(i));
        if (i % 2 == 1) synth.NoiseBurst(t, 0.14f, 0.2f, 301 + static_cast<std::uint64_t>(i));
        const int root = kRoots[(i / 4) % 4] + key;
        // Even beats play low then high and odd beats high then low, so two high notes meet across
        // beats 0 and 1, and two low ones across beats 1 and 2.
        for (int eighth = 0; eighth < 2; ++eighth)
            synth.Tone(Wave::Triangle, SoundSynth::Note(root + 12 * ((i + eighth) % 2)),
                       SoundSynth::Note(root + 12 * ((i + eighth) % 2)), t + eighth * 0.5f * beat,
                       0.4f * beat, 0.2f, 0.004f, 0.04f);
        MinorChord(synth, root + 24, t + 0.5f * beat, 0.18f * beat, 0.2f);
    }
}

// A kick on one, a snare on three, hats on the eighths, long sine bass notes under a held pad.
void HalfTime(SoundSynth& synth, float beat, int key) {
    for (int i = 0; i < ClubMusic::kBeats; ++i) {
        const float t = i * beat;
        // Beats 0, 4, 8 and 12 kick on the beat. Beats 7 and 15 kick half a beat late, at 7.5 and
        // 15.5, leading into the next group or the loop's start.
        if (i % 4 == 0 || i % 8 == 7) Kick(synth, i % 8 == 7 ? t + 0.5f * beat : t);
        if (i % 4 == 2) synth.NoiseBurst(t, 0.22f, 0.3f, 401 + static_cast<std::uint64_t>(i));
        // The sum 2 * i + eighth numbers the hats from 0 to 31, so each one passes a different
        // last value.
        for (int eighth = 0; eighth < 2; ++eighth)
            synth.NoiseBurst(t + eighth * 0.5f * beat, 0.04f, 0.1f,
                             501 + static_cast<std::uint64_t>(2 * i + eighth));
        const int root = kRoots[(i / 4) % 4] + key;
        if (i % 4 == 0) {
            // The note runs for 3.6 beats and the pad below for 3.8, just short of the four after
            // which the root changes.
            synth.Tone(Wave::Sine, SoundSynth::Note(root), SoundSynth::Note(root), t, 3.6f * beat,
                       0.35f, 0.01f, 0.2f);
            MinorChord(synth, root + 24, t, 3.8f * beat, 0.16f);
        }
    }
}

// Broken kicks (one and the "and" of two), snares on two and four, sixteenth hats and a
// syncopated square bass.
void Breakbeat(SoundSynth& synth, float beat, int key) {
    for (int i = 0; i < ClubMusic::kBeats; ++i) {
        const float t = i * beat;
        if (i % 4 == 0) Kick(synth, t);
        if (i % 4 == 1) Kick(synth, t + 0.5f * beat);
        if (i % 2 == 1) synth.NoiseBurst(t, 0.15f, 0.26f, 601 + static_cast<std::uint64_t>(i));
        for (int sixteenth = 0; sixteenth < 4; ++sixteenth)
            synth.NoiseBurst(t + sixteenth * 0.25f * beat, 0.03f, sixteenth % 2 ? 0.06f : 0.1f,
                             701 + static_cast<std::uint64_t>(4 * i + sixteenth));
        const int root = kRoots[(i / 4) % 4] + key;
        // Even beats have the bass on the beat and odd ones half a beat later, so four beats have
        // notes at 0, 1.5, 2 and 3.5; the one at 1.5 falls together with the second kick.
        const float at = i % 2 == 0 ? t : t + 0.5f * beat;
        synth.Tone(Wave::Square, SoundSynth::Note(root), SoundSynth::Note(root), at, 0.4f * beat,
                   0.13f, 0.004f, 0.05f);
        if (i % 4 == 0) MinorChord(synth, root + 24, t + 0.75f * beat, 0.3f * beat, 0.26f);
    }
}

}  // namespace

std::shared_ptr<platform::AudioClip> ClubMusic::Make(const MusicStyle& style) {
    // The default of two beats a second gives beats of 0.5 seconds and a loop of 8.
    // `beatsPerSecond` must be above zero.
    const float beat = 1.0f / style.beatsPerSecond;
    SoundSynth synth(kBeats * beat);
    switch (style.groove) {
        case MusicGroove::FourOnTheFloor:
            FourOnTheFloor(synth, beat, style.key);
            break;
        case MusicGroove::Disco:
            Disco(synth, beat, style.key);
            break;
        case MusicGroove::HalfTime:
            HalfTime(synth, beat, style.key);
            break;
        case MusicGroove::Breakbeat:
            Breakbeat(synth, beat, style.key);
            break;
    }
    return synth.Normalize(0.8f).TakeClip("club-beat");
}

const std::shared_ptr<const platform::AudioClip>& MusicBehaviour::Playing() const {
    // The result refers to a cache entry or to `music`. Adding to `made_` can move its entries, so
    // the reference must not be held across PlayStyle.
    for (const auto& [style, clip] : made_)
        if (style == style_) return clip;
    // Reached for the default style when `music` was assigned, since PlayStyle then makes no entry
    // for it.
    return music;
}

void MusicBehaviour::PlayStyle(const MusicStyle& style) {
    if (style == style_) return;
    // Has to be set before Playing is called below, which finds the clip by this member.
    style_ = style;
    // An assigned `music` counts as the default style's clip; other styles must be found in the
    // cache, which therefore holds no style twice.
    bool made = style_ == MusicStyle{} && music;
    for (const auto& entry : made_) made = made || entry.first == style_;
    if (!made) made_.emplace_back(style_, ClubMusic::Make(style_));
    GetWorld().Audio().PlayMusic(Playing(), TargetVolume());
}

float MusicBehaviour::TargetVolume() const {
    // Tested first, so a switched-off sound silences the paused and dropped states too.
    if (audioStatus && !audioStatus->Value()) return 0.0f;
    // The smaller volume wins, so pausing after a lost level can't make the music louder: with the
    // defaults, 0.12 against 0.1 gives 0.1.
    if (paused && paused->Value()) return std::min(pausedVolume, dropped_ ? droppedVolume : volume);
    return dropped_ ? droppedVolume : volume;
}

void MusicBehaviour::OnStart() {
    GetWorld().Audio().PlayMusic(Playing(), TargetVolume());
}

void MusicBehaviour::OnUpdate() {
    // Because the volume is worked out anew here, Drop, Restore and the switches only have to
    // change their state.
    GetWorld().Audio().SetMusicVolume(TargetVolume());
}

void MusicBehaviour::OnDestroy() {
    GetWorld().Audio().StopMusic();
}
