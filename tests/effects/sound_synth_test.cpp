/*
 * Checks generated audio by measuring the samples themselves: peak level, rising zero crossings,
 * length, and equality between two runs. The first tests drive the synthesizer alone with short
 * buffers at 8000 samples a second; the named game sounds and the club music loops follow. The
 * last test puts a MusicBehaviour into a test world and compares the loop pointers that the audio
 * service reports, so there it matters which loop object is playing and not only how it sounds.
 */
#include "effects/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/music_loop.h"
#include "platform/devices/audio_service.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

// Takes the absolute value, so a negative swing counts as much as a positive one. An empty range
// gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Counts steps from below zero to zero or above, one for each cycle of a plain tone. The loop
// starts at from + 1 because it looks back one sample, and `to` must not exceed the size. Silence
// adds nothing, since no sample in it is negative.
int RisingZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        count += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
    return count;
}

TEST(SoundSynthTest, ABlipHasItsPitchAndLengthAndSilenceAround) {
    SoundSynth synth(1.0f, 8000);
    // The blip starts at 0.25 s and lasts 0.5 s, so at 8000 samples a second it fills samples 2000
    // to 6000.
    synth.Blip(SoundSynth::Waveform::Sine, 200.0f, 0.25f, 0.5f, 0.5f);
    const auto& samples = synth.Samples();
    // Must stop the test on failure: the iterator offsets below would leave a shorter buffer.
    ASSERT_EQ(samples.size(), 8000u);
    EXPECT_EQ(Peak({samples.begin(), samples.begin() + 2000}), 0.0f);
    EXPECT_EQ(Peak({samples.begin() + 6000, samples.end()}), 0.0f);
    // 0.5 s at 200 Hz.
    EXPECT_NEAR(RisingZeroCrossings(samples, 2000, 6000), 100, 1);
    // The peak is the requested gain. The tolerance leaves room for samples that fall beside the
    // crest of the sine.
    EXPECT_NEAR(Peak(samples), 0.5f, 0.01f);
}

TEST(SoundSynthTest, EnvelopeStartsAndEndsAtSilenceSoThereIsNoClick) {
    SoundSynth synth(0.2f, 8000);
    // A square wave sits at full level from its first sample, so without a ramp the buffer would
    // start and end near 1.0 instead of under 0.05.
    synth.Blip(SoundSynth::Waveform::Square, 440.0f, 0.0f, 0.2f, 1.0f);
    const auto& samples = synth.Samples();
    EXPECT_LT(std::abs(samples.front()), 0.05f);
    EXPECT_LT(std::abs(samples.back()), 0.05f);
    EXPECT_NEAR(Peak(samples), 1.0f, 1e-4f);
}

TEST(SoundSynthTest, ChordsKeepTheirGainAndVoicesPastTheEndAreCut) {
    SoundSynth synth(0.1f, 8000);
    synth.Chord(SoundSynth::Waveform::Sine, {300.0f, 500.0f}, 0.0f, 0.1f, 0.8f)
        .Blip(SoundSynth::Waveform::Sine, 300.0f, 0.05f, 10.0f, 0.1f);
    // The chord's gain of 0.8 covers both its voices together, and the blip adds 0.1 on top, hence
    // 0.9. With 0.8 for each voice the sum could reach 1.7.
    EXPECT_LE(Peak(synth.Samples()), 0.9f + 1e-4f);
    // The blip asks for 10 s, but the buffer stays at 0.1 s * 8000 = 800 samples.
    EXPECT_EQ(synth.Samples().size(), 800u);
}

TEST(SoundSynthTest, NoiseIsTheSameForTheSameSeedAndDecays) {
    SoundSynth one(0.2f, 8000);
    SoundSynth two(0.2f, 8000);
    one.NoiseBurst(0.0f, 0.2f, 1.0f, 3);
    two.NoiseBurst(0.0f, 0.2f, 1.0f, 3);
    EXPECT_EQ(one.Samples(), two.Samples());
    const auto& s = one.Samples();
    // The first 200 samples are 25 ms and the last 100 are 12.5 ms, so this compares the attack
    // with the very end of the decay.
    EXPECT_GT(Peak({s.begin(), s.begin() + 200}), 0.5f);
    EXPECT_LT(Peak({s.end() - 100, s.end()}), 0.01f);
}

TEST(SoundSynthTest, NormalizeLeavesSilenceAlone) {
    SoundSynth synth(0.1f, 8000);
    // Silence has a peak of 0, so no factor could bring it up to a target level.
    synth.Normalize();
    EXPECT_EQ(Peak(synth.Samples()), 0.0f);
}

TEST(SoundSynthTest, EveryGameSoundHasDistinctAudibleVariantsSizedToTheMoment) {
    // With an empty list the loop below would pass without checking a single sound.
    ASSERT_FALSE(GameSounds::Names().empty());
    float peaks[2] = {0.0f, 0.0f};  // the wall's swoosh, the win's fanfare
    for (std::string_view name : GameSounds::Names()) {
        const auto clip = GameSounds::Make(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, SoundSynth::kSampleRate);
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 1.5f) << name;
        EXPECT_GE(Peak(clip->samples), 0.45f) << name;
        EXPECT_LE(Peak(clip->samples), 0.9f + 1e-4f) << name;
        EXPECT_EQ(GameSounds::Make(name)->samples, clip->samples) << name;
        // Each further variant must differ from the default one in its samples yet match its peak,
        // so a random pick changes the sound but not the loudness.
        for (int variant = 1; variant < GameSounds::kVariants; ++variant) {
            const auto other = GameSounds::Make(name, variant);
            ASSERT_NE(other, nullptr) << name << variant;
            EXPECT_NE(other->samples, clip->samples) << name << variant;
            EXPECT_NEAR(Peak(other->samples), Peak(clip->samples), 1e-4f) << name;
        }
        // Valid variants end at kVariants - 1, so kVariants is the first index that gives null.
        EXPECT_EQ(GameSounds::Make(name, GameSounds::kVariants), nullptr);
        if (name == GameSounds::kWall) peaks[0] = Peak(clip->samples);
        if (name == GameSounds::kWin) peaks[1] = Peak(clip->samples);
    }
    // Also fails if the loop met neither name, because both peaks would still be 0.
    EXPECT_LT(peaks[0], peaks[1]);
    EXPECT_EQ(GameSounds::Make("applause"), nullptr);
}

TEST(SoundSynthTest, TheClubMusicIsTwoBarsOfBeatThatLoopWithoutAClick) {
    const auto music = ClubMusic::Make();
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), ClubMusic::kBeats / ClubMusic::kBeatsPerSecond, 1e-3f);
    EXPECT_NEAR(Peak(music->samples), 0.8f, 1e-4f);
    // The loop point: the last sample is near silence, as the first one is.
    EXPECT_LT(std::abs(music->samples.back()), 0.05f);
    EXPECT_LT(std::abs(music->samples.front()), 0.05f);
}

const MusicStyle kChapterStyles[] = {
    {},
    {2.0f, 0, MusicGroove::Disco},
    {1.5f, -3, MusicGroove::HalfTime},
    {2.2f, 1, MusicGroove::Breakbeat},
    {2.0f, 5, MusicGroove::FourOnTheFloor},
};

TEST(SoundSynthTest, EachChapterStyleIsItsOwnSeamlessLoopOfSixteenBeats) {
    std::vector<std::vector<float>> loops;
    for (const MusicStyle& style : kChapterStyles) {
        const auto music = ClubMusic::Make(style);
        ASSERT_NE(music, nullptr);
        EXPECT_NEAR(music->Length(), ClubMusic::kBeats / style.beatsPerSecond, 1e-3f);
        EXPECT_NEAR(Peak(music->samples), 0.8f, 1e-4f);
        EXPECT_LT(std::abs(music->samples.back()), 0.05f);
        EXPECT_LT(std::abs(music->samples.front()), 0.05f);
        // The same style always gives the same samples.
        EXPECT_EQ(ClubMusic::Make(style)->samples, music->samples);
        // The Disco and FourOnTheFloor entries share a tempo of 2.0 and so a length; only their
        // samples can tell them apart.
        for (const auto& other : loops) EXPECT_NE(other, music->samples);
        loops.push_back(music->samples);
    }
}

TEST(MusicBehaviourTest, AChaptersStylePlaysItsOwnLoopMadeOnceAndTheDefaultIsTheBuiltOne) {
    testing_support::TestWorld test;
    auto& music = test.scene().CreateObject("Music").AddComponent<MusicBehaviour>();
    music.music = ClubMusic::Make();
    test.Step();
    const platform::AudioService& audio = test.world.Audio();
    EXPECT_EQ(audio.Music(), music.music);

    const MusicStyle disco{2.1f, 2, MusicGroove::Disco};
    music.PlayStyle(disco);
    const auto discoLoop = audio.Music();
    ASSERT_NE(discoLoop, nullptr);
    EXPECT_NE(discoLoop, music.music);
    EXPECT_NEAR(discoLoop->Length(), ClubMusic::kBeats / 2.1f, 1e-3f);
    // The same style again goes on as it is; back to the first and to the chapter again, the
    // loops made before play.
    music.PlayStyle(disco);
    // Compares pointers on purpose. A loop generated again would have equal samples but be another
    // object, and would fail here.
    EXPECT_EQ(audio.Music(), discoLoop);
    music.PlayStyle(MusicStyle{});
    EXPECT_EQ(audio.Music(), music.music);
    music.PlayStyle(disco);
    EXPECT_EQ(audio.Music(), discoLoop);
}

}  // namespace
