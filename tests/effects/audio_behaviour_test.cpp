/*
 * Checks how AudioBehaviour turns a SoundSet into plays on its AudioPlayer. The fixture puts both
 * components on one scene object and links them to a shared sound switch; the tests then hand over
 * sets and read the audio service's record. PlayCount and Plays tell what was started,
 * PlayingCount what still sounds, and the difference between them separates an overlap from a
 * replacement.
 */
#include "effects/audio_behaviour.h"

#include <gtest/gtest.h>

#include "effects/sound_set.h"
#include "effects/sound_set_signal.h"
#include "platform/core/bind.h"
#include "platform/devices/audio_service.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

using platform::AudioClip;
using Varnock::Managers::AudioBehaviour;
using Varnock::Managers::SoundSet;

class AudioBehaviourTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    SharedBool soundOn{true};
    platform::SceneObject& object = test.scene().CreateObject("sound");
    platform::AudioPlayer& player = object.AddComponent<platform::AudioPlayer>();
    // Built by AddAudio, which uses object, soundOn and player. Members are initialised in the
    // order they are declared, so those three must stay above this one.
    AudioBehaviour& audio = AddAudio();
    platform::AudioService& service = test.world.Audio();
    std::shared_ptr<const AudioClip> a = AudioClip::Silent("a", 1.0f);
    std::shared_ptr<const AudioClip> b = AudioClip::Silent("b", 1.0f);

    AudioBehaviour& AddAudio() {
        auto& added = object.AddComponent<AudioBehaviour>();
        added.audioStatus = &soundOn;
        added.audioSource = player;
        return added;
    }
    SoundSet MakeSet(bool oneShot, float volume,
                     std::vector<std::shared_ptr<const AudioClip>> clips) {
        SoundSet set;
        set.isOnePlayShoot = oneShot;
        set.volume = volume;
        set.soundsElements = std::move(clips);
        return set;
    }
};

TEST_F(AudioBehaviourTest, SwitchOffPlaysNothingWhateverTheSet) {
    soundOn.SetValue(false);
    audio.PlaySound(MakeSet(true, 1.0f, {a}));
    audio.PlaySound(MakeSet(false, 1.0f, {a, b}));
    EXPECT_EQ(service.PlayCount(), 0u);
}

TEST_F(AudioBehaviourTest, OneShotsOverlapAtTheSetsVolume) {
    const SoundSet set = MakeSet(true, 0.5f, {a});
    audio.PlaySound(set);
    audio.PlaySound(set);
    ASSERT_EQ(service.Plays().size(), 2u);
    for (const auto& play : service.Plays()) {
        EXPECT_TRUE(play.oneShot);
        EXPECT_FLOAT_EQ(play.volume, 0.5f);
        EXPECT_EQ(play.clip, a);
    }
    // No step runs between the two calls, so the first shot still sounds beside the second.
    EXPECT_EQ(service.PlayingCount(), 2u);
}

TEST_F(AudioBehaviourTest, APlainSetReplacesWhatThePlayerPlays) {
    const SoundSet set = MakeSet(false, 0.3f, {a});
    audio.PlaySound(set);
    audio.PlaySound(set);
    ASSERT_EQ(service.Plays().size(), 2u);
    EXPECT_FALSE(service.Plays()[1].oneShot);
    EXPECT_EQ(player.clip, a);
    EXPECT_FLOAT_EQ(player.volume, 0.3f);
    EXPECT_TRUE(player.IsPlaying());
    // Two plays were started, but the second took the place of the first on the one player.
    EXPECT_EQ(service.PlayingCount(), 1u);
}

TEST_F(AudioBehaviourTest, EveryClipOfASetIsChosenAndASingleClipAlways) {
    const SoundSet single = MakeSet(true, 1.0f, {b});
    const SoundSet both = MakeSet(true, 1.0f, {a, b});
    int chosenA = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(single.GetSound(test.world.GetRandom()), b);
        chosenA += both.GetSound(test.world.GetRandom()) == a ? 1 : 0;
    }
    // An even choice gives about 100 of 200 with a standard deviation near 7, so both bounds lie
    // more than five deviations away and a fair draw practically stays between them.
    EXPECT_GT(chosenA, 60);
    EXPECT_LT(chosenA, 140);
}

TEST_F(AudioBehaviourTest, AnEmptySetPlaysNothing) {
    const SoundSet empty = MakeSet(true, 1.0f, {});
    EXPECT_EQ(empty.GetSound(test.world.GetRandom()), nullptr);
    audio.PlaySound(empty);
    EXPECT_EQ(service.PlayCount(), 0u);
}

TEST_F(AudioBehaviourTest, PlaysFromASoundSetSignal) {
    Varnock::Managers::SoundSetSignal signal;
    // The listener holds the component through a Ref, and one Raise must lead to exactly one play.
    signal.AddListener(Bind(platform::Ref<AudioBehaviour>(audio), &AudioBehaviour::PlaySound));
    signal.Raise(MakeSet(true, 1.0f, {a}));
    EXPECT_EQ(service.PlayCount(), 1u);
}

}  // namespace
