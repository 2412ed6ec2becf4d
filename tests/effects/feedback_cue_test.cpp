/*
 * Plays feedback cues against simulated haptics, audio and a camera, and checks what reaches each
 * of them. The fixture sets up one vibration component, one audio component and one screen shaker,
 * and every cue made for a test refers to those three. A cue's Play passes its pulse, sound and
 * shake on to them, while the on and off switches are shared flags held by the vibration and audio
 * components and not by the cue.
 */
#include "effects/feedback_cue.h"

#include <gtest/gtest.h>

#include "effects/audio_behaviour.h"
#include "effects/screen_control.h"
#include "effects/sound_set.h"
#include "effects/vibration_behaviour.h"
#include "platform/core/log.h"
#include "platform/devices/audio_player.h"
#include "platform/devices/audio_service.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

using Shake = FeedbackCue::Shake;
using platform::HapticKind;

class FeedbackCueTest : public ::testing::Test {
protected:
    // The vibration and audio components sit on one object together with the audio player, and the
    // shaker sits on a separate camera object. The closing step gives them all a first frame
    // before a cue uses them.
    void SetUp() override {
        platform::SceneObject& object = test.scene().CreateObject("Feedback");
        vibration = &object.AddComponent<Varnock::Managers::VibrationBehaviour>();
        vibration->vibrationStatus = &vibrationOn;
        auto& player = object.AddComponent<platform::AudioPlayer>();
        audio = &object.AddComponent<Varnock::Managers::AudioBehaviour>();
        audio->audioStatus = &soundOn;
        audio->audioSource = player;
        screen = &test.scene().CreateObject("Camera").AddComponent<ScreenControl>();
        screen->strength = &strength;
        screen->strongerStrength = &stronger;
        sound.isOnePlayShoot = true;
        sound.soundsElements.push_back(platform::AudioClip::Silent("tick", 0.1f));
        test.Step();
    }
    // Each call creates a further cue object, wired to the fixture's components and sound, so cues
    // differ only in pulse and shake.
    FeedbackCue& MakeCue(HapticKind pulse, Shake shake) {
        auto& cue = test.scene().CreateObject("Cue").AddComponent<FeedbackCue>();
        cue.haptics = *vibration;
        cue.speaker = *audio;
        cue.screen = *screen;
        cue.sound = &sound;
        cue.pulse = pulse;
        cue.shake = shake;
        return cue;
    }

    testing_support::TestWorld test;
    platform::log::Capture log;
    SharedBool vibrationOn{true};
    SharedBool soundOn{true};
    SharedFloat strength{3.0f};
    SharedFloat stronger{6.0f};
    Varnock::Managers::SoundSet sound;
    Varnock::Managers::VibrationBehaviour* vibration = nullptr;
    Varnock::Managers::AudioBehaviour* audio = nullptr;
    ScreenControl* screen = nullptr;
};

TEST_F(FeedbackCueTest, ACuePulsesPlaysItsSoundAndShakesOnlyWhenAsked) {
    // Covers each of the three shake settings, with None tried under two different pulses.
    const struct {
        HapticKind pulse;
        Shake shake;
    } cases[] = {{HapticKind::LightImpact, Shake::None},
                 {HapticKind::MediumImpact, Shake::Normal},
                 {HapticKind::HeavyImpact, Shake::Stronger},
                 {HapticKind::Selection, Shake::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::HapticKindName(c.pulse));
        // Ninety frames are 1.5 s. A shake still running from the previous case would make the
        // IsShaking check below fail for a cue that asks for none.
        test.Step(90);  // any shake before has settled
        test.world.Haptics().ClearEvents();
        // Haptic events are cleared for each case, but the play count keeps growing, so it is
        // compared with its value before the cue.
        const auto playsBefore = test.world.Audio().PlayCount();
        MakeCue(c.pulse, c.shake).Play();
        ASSERT_EQ(test.world.Haptics().Events().size(), 1u);
        EXPECT_EQ(test.world.Haptics().Events()[0].kind, c.pulse);
        EXPECT_EQ(test.world.Audio().PlayCount(), playsBefore + 1);
        EXPECT_EQ(screen->IsShaking(), c.shake != Shake::None);
    }
}

TEST_F(FeedbackCueTest, TheSwitchesOfThePauseMenuSilenceTheCue) {
    // The components hold pointers to these flags, so changing them here takes effect without
    // rewiring anything.
    vibrationOn.SetValue(false);
    soundOn.SetValue(false);
    test.world.Haptics().ClearEvents();
    MakeCue(HapticKind::Success, Shake::None).Play();
    EXPECT_TRUE(test.world.Haptics().Events().empty());
    EXPECT_EQ(test.world.Audio().PlayCount(), 0u);
}

// Whether the screen reference is required depends on the cue's own shake setting. The same
// missing screen goes unreported for None, but for Stronger it is reported by object, component
// and field name.
TEST_F(FeedbackCueTest, OnlyAShakingCueNeedsTheScreen) {
    FeedbackCue& still = MakeCue(HapticKind::LightImpact, Shake::None);
    still.screen = nullptr;
    EXPECT_EQ(platform::MissingReferences(still), "");
    FeedbackCue& shaking = MakeCue(HapticKind::HeavyImpact, Shake::Stronger);
    shaking.screen = nullptr;
    EXPECT_EQ(platform::MissingReferences(shaking),
              "Cue: FeedbackCue.screen is required but not set");
}

}  // namespace
