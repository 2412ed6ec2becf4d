/*
 * Exercises sound playback through a player component, the service behind it and, in two tests, a
 * fake device that writes the requests it gets as lines of text. A player hands its clips to the
 * service, which gives each sound a voice, records the play and passes it on to the attached
 * device. The other service tests read that record and its counts, so they attach no device.
 * Sounds age as the world is stepped, 60 steps to a second.
 */
#include "platform/devices/audio_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/devices/audio_service.h"
#include "support/test_world.h"

namespace {

using platform::AudioClip;
using platform::AudioPlayer;
using platform::VoiceId;

// Logs what the service asks of a sound device.
struct FakeDevice : platform::AudioBackend {
    // Borrowed, not owned: the service takes over the device, while the test keeps the vector and
    // reads it afterwards.
    std::vector<std::string>* log;
    explicit FakeDevice(std::vector<std::string>& into) : log(&into) {}
    void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
              bool loop) override {
        // std::to_string writes six decimals, so the first four characters of "0.500000" leave
        // "0.50" for the expected lines.
        log->push_back("play " + std::to_string(voice.value) + " " + clip->name + " " +
                       std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
    }
    void Stop(VoiceId voice) override { log->push_back("stop " + std::to_string(voice.value)); }
    void SetVolume(VoiceId voice, float volume) override {
        log->push_back("volume " + std::to_string(voice.value) + " " +
                       std::to_string(volume).substr(0, 4));
    }
    void Prepare(const std::shared_ptr<const AudioClip>& clip) override {
        log->push_back("prepare " + clip->name);
    }
};

class AudioTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    // Members are initialized in the order they are declared, so the world must stay above the
    // player and the service reference, which are both taken from it.
    AudioPlayer& player = test.scene().CreateObject("speaker").AddComponent<AudioPlayer>();
    platform::AudioService& audio = test.world.Audio();
    std::shared_ptr<const AudioClip> pop = AudioClip::Silent("pop", 0.5f);
    std::shared_ptr<const AudioClip> cheer = AudioClip::Silent("cheer", 2.0f);
};

TEST_F(AudioTest, OneShotsOverlapWhilePlayReplaces) {
    player.volume = 0.8f;
    player.PlayOneShot(pop, 0.5f);
    player.PlayOneShot(pop, 0.5f);
    EXPECT_EQ(audio.PlayingCount(), 2u) << "two one-shots overlap";
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_TRUE(audio.Plays()[0].oneShot);
    // The player's volume scales the one-shot's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.4f);

    player.clip = cheer;
    player.Play();
    // Taken before the second Play, when the newest record still belongs to the first one.
    const VoiceId first = audio.Plays().back().voice;
    EXPECT_EQ(audio.PlayingCount(), 3u) << "Play overlaps the one-shots";
    player.Play();
    EXPECT_FALSE(audio.IsPlaying(first)) << "a second Play replaces the first";
    EXPECT_EQ(audio.PlayingCount(), 3u);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(audio.Plays().back().oneShot);
    EXPECT_EQ(audio.Plays().back().clip, cheer);
    // Counts plays started, not voices sounding: two one-shots and two Plays, though the first
    // Play was cut off.
    EXPECT_EQ(audio.PlayCount(), 4u);
}

TEST_F(AudioTest, SoundsEndAfterTheirLengthInRealTime) {
    player.clip = cheer;
    player.Play();
    player.PlayOneShot(pop);
    test.world.SetTimeScale(0.0f);  // pausing the game does not pause sound
    // 31 steps are just over half a second, enough to end pop but not the two-second cheer.
    test.Step(31);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 1u);
    // 121 steps in all, about 2.02 s, which is past the end of cheer as well.
    test.Step(90);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0u);

    player.loop = true;
    player.Play();
    test.Step(300);
    EXPECT_TRUE(player.IsPlaying()) << "a loop plays until stopped";
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioTest, TheBackEndPlaysWhatTheServiceRecords) {
    std::vector<std::string> log;
    audio.SetBackend(std::make_unique<FakeDevice>(log));
    player.clip = cheer;
    player.volume = 0.5f;
    player.Play();
    player.SetVolume(0.25f);
    player.PlayOneShot(pop);
    player.Play();
    player.GetObject().SetActive(false);  // a disabled player falls silent
    // SetVolume reaches the voice already sounding and also sets the level for later sounds, hence
    // 0.25 for pop and for voice 3. The replaced voice stops before its successor starts, and
    // switching the object off stops the Play voice first, then the one-shot.
    EXPECT_EQ(log,
              (std::vector<std::string>{"play 1 cheer 0.50", "volume 1 0.25", "play 2 pop 0.25",
                                        "stop 1", "play 3 cheer 0.25", "stop 3", "stop 2"}));
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(AudioTest, ClipsReadiedBeforeABackEndIsAttachedAreReadiedOnItOnce) {
    audio.Prepare(pop);
    audio.Prepare(pop);
    // A null clip is skipped and leaves no line in either log.
    audio.Prepare(nullptr);
    std::vector<std::string> log;
    audio.SetBackend(std::make_unique<FakeDevice>(log));
    audio.Prepare(cheer);
    audio.Prepare(pop);
    std::vector<std::string> later;
    // A new device is told of the clips readied so far, in the order they were first readied; the
    // repeated requests add nothing.
    audio.SetBackend(std::make_unique<FakeDevice>(later));
    EXPECT_EQ(log, (std::vector<std::string>{"prepare pop", "prepare cheer"}));
    EXPECT_EQ(later, (std::vector<std::string>{"prepare pop", "prepare cheer"}));
    EXPECT_TRUE(audio.Plays().empty()) << "readying plays nothing";
}

TEST_F(AudioTest, VoicesRunOutByTakingTheOldest) {
    std::vector<VoiceId> voices;
    // Two plays more than there are voices, so the first two lose theirs and the third is the
    // oldest left.
    for (std::size_t i = 0; i < platform::AudioService::kVoices + 2; ++i)
        voices.push_back(audio.Play(cheer, 1.0f, false, true));
    EXPECT_EQ(audio.PlayingCount(), platform::AudioService::kVoices);
    EXPECT_FALSE(audio.IsPlaying(voices[0]));
    EXPECT_FALSE(audio.IsPlaying(voices[1]));
    EXPECT_TRUE(audio.IsPlaying(voices[2]));
    EXPECT_TRUE(audio.IsPlaying(voices.back()));
    EXPECT_TRUE(audio.Play(nullptr, 1.0f, false, false).IsNone());
}

TEST_F(AudioTest, TheRecordKeepsTheNewestPlaysWhenFull) {
    constexpr std::size_t limit = platform::AudioService::kRecordLimit;
    // The <= makes one play more than the record holds, and that extra one triggers the trim.
    for (std::size_t i = 0; i <= limit; ++i) audio.Play(pop, 1.0f, false, true);
    const VoiceId newest = audio.Plays().back().voice;
    ASSERT_LE(audio.Plays().size(), limit);
    EXPECT_EQ(audio.Plays().size(), limit / 2 + 1) << "the older half goes";
    // Voice numbers rise by one per play, so the kept entries run from newest - limit / 2 to
    // newest. With a limit of 8, nine plays would leave voices 5 to 9.
    EXPECT_EQ(audio.Plays().front().voice.value, newest.value - limit / 2);
    EXPECT_EQ(audio.PlayCount(), limit + 1) << "the count goes on";
}

TEST_F(AudioTest, PlayOnAwakePlaysOnceWhenFirstEnabled) {
    auto& object = test.scene().CreateObject("music");
    // Switched off before the player is added, so that clip and playOnAwake are set by the time it
    // is first enabled.
    object.SetActive(false);
    auto& music = object.AddComponent<AudioPlayer>();
    music.clip = cheer;
    music.playOnAwake = true;
    EXPECT_EQ(audio.PlayCount(), 0u);
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(audio.PlayCount(), 1u);
}

TEST(AudioClipTest, LengthComesFromTheSamples) {
    AudioClip clip;
    clip.sampleRate = 1000;
    clip.channels = 2;
    // 3000 samples over 2 channels are 1500 per channel, which last 1.5 s at 1000 a second.
    clip.samples.assign(3000, 0.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
}

}  // namespace
