/*
 * Runs the vibration component inside a test world and reads back the haptic events and log lines
 * it leaves behind. The tests share one on/off flag that the component reaches through a pointer:
 * pulses obey it at the moment they are requested, while the continuous buzz ignores it. The
 * helper component is tested on the same object, since its pulses go through the vibration
 * component there.
 */
#include "effects/vibration_behaviour.h"

#include <gtest/gtest.h>

#include "effects/haptic_helper.h"
#include "platform/core/log.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

using platform::HapticEvent;
using platform::HapticKind;
using Varnock::Managers::VibrationBehaviour;

// Builds one object with the vibration component and steps one frame before each test. The member
// order matters: AddVibration runs as an initializer and uses both `object` and `vibrationOn`, so
// these must be declared above `vibration`.
class VibrationTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    SharedBool vibrationOn{true};
    platform::SceneObject& object = test.scene().CreateObject("haptics");
    VibrationBehaviour& vibration = AddVibration();
    platform::HapticsService& haptics = test.world.Haptics();
    platform::log::Capture log;

    VibrationBehaviour& AddVibration() {
        auto& added = object.AddComponent<VibrationBehaviour>();
        added.vibrationStatus = &vibrationOn;
        return added;
    }
    // The component switches the haptics service on in its first frame, so the tests start with
    // the service active.
    void SetUp() override { test.Step(); }
};

TEST_F(VibrationTest, FirstFrameSwitchesTheServiceOn) {
    EXPECT_TRUE(haptics.IsActive());
}

TEST_F(VibrationTest, EachHandlerPlaysItsKindAndLogsIt) {
    struct Case {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*handler)(VibrationBehaviour&);
        HapticKind kind;
        const char* line;
    };
    const Case cases[] = {
        {[](VibrationBehaviour& v) { v.Light(); }, HapticKind::LightImpact,
         "Vibration LightImpact"},
        {[](VibrationBehaviour& v) { v.Soft(); }, HapticKind::SoftImpact, "Vibration SoftImpact"},
        {[](VibrationBehaviour& v) { v.Medium(); }, HapticKind::MediumImpact,
         "Vibration MediumImpact"},
        {[](VibrationBehaviour& v) { v.Heavy(); }, HapticKind::HeavyImpact,
         "Vibration HeavyImpact"},
        {[](VibrationBehaviour& v) { v.Success(); }, HapticKind::Success, "Vibration Success"},
        {[](VibrationBehaviour& v) { v.Failure(); }, HapticKind::Failure, "Vibration Failure"},
    };
    for (const Case& c : cases) {
        // Events and log lines pile up across calls. Clearing both lets each case expect exactly
        // one of each.
        haptics.ClearEvents();
        log.Clear();
        c.handler(vibration);
        ASSERT_EQ(haptics.Events().size(), 1u) << c.line;
        EXPECT_EQ(haptics.Events()[0].type, HapticEvent::Type::Pulse);
        EXPECT_EQ(haptics.Events()[0].kind, c.kind);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, platform::log::Level::Info);
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
}

TEST_F(VibrationTest, SwitchOffSilencesPulsesButNotTheContinuousBuzz) {
    vibrationOn.SetValue(false);
    vibration.Light();
    // Custom obeys the flag just as the named handlers do, and a silenced pulse leaves no log line
    // either.
    vibration.Custom(HapticKind::Warning);
    EXPECT_TRUE(haptics.Events().empty());
    EXPECT_TRUE(log.Lines().empty());

    // The flag is still off here, yet the buzz starts.
    vibration.StartLoop();
    ASSERT_EQ(haptics.Events().size(), 1u);
    // Refers into the event list, so it is read before CustomLoop below adds another entry.
    const HapticEvent& buzz = haptics.Events()[0];
    EXPECT_EQ(buzz.type, HapticEvent::Type::Buzz);
    EXPECT_FLOAT_EQ(buzz.intensity, 0.2f);
    EXPECT_FLOAT_EQ(buzz.sharpness, 0.75f);
    EXPECT_FLOAT_EQ(buzz.duration, 1.0f);
    EXPECT_TRUE(haptics.IsBuzzing());
    vibration.StopLoop();
    EXPECT_FALSE(haptics.IsBuzzing());

    vibration.CustomLoop(1.0f, 0.5f, 2.0f);
    // The newest entry is the custom buzz, whose third argument comes back as its duration.
    EXPECT_EQ(haptics.Events().back().type, HapticEvent::Type::Buzz);
    EXPECT_FLOAT_EQ(haptics.Events().back().duration, 2.0f);
}

TEST_F(VibrationTest, TheSwitchIsReadAtEveryPulse) {
    vibration.Heavy();
    vibrationOn.SetValue(false);
    vibration.Heavy();
    vibrationOn.SetValue(true);
    vibration.Heavy();
    // Three calls with the flag on, off and on again give two pulses, which a value cached at the
    // start could not produce.
    EXPECT_EQ(haptics.Events().size(), 2u);
    EXPECT_EQ(log.Count(platform::log::Level::Info, "Vibration HeavyImpact"), 2);
}

TEST_F(VibrationTest, HapticHelperPlaysARigidImpactThroughTheVibrationOnItsObject) {
    auto& helper = object.AddComponent<HapticHelper>();
    // The helper is given no reference to the vibration component; being on the same object is
    // enough.
    helper.Rigid();
    ASSERT_EQ(haptics.Events().size(), 1u);
    EXPECT_EQ(haptics.Events()[0].kind, HapticKind::RigidImpact);
    EXPECT_EQ(log.Count(platform::log::Level::Info, "Vibration RigidImpact"), 1);

    vibrationOn.SetValue(false);
    helper.Rigid();
    // The count stays at 1, so the flag silences the helper's pulse too.
    EXPECT_EQ(haptics.Events().size(), 1u);
}

}  // namespace
