/*
 * Measures how a screen shake turns a camera about its vertical axis, frame by frame. A request
 * starts a shake of normal or stronger strength, each read from a shared value, and it must end
 * within about a second at the rotation it started from. While one shake runs, further requests
 * are dropped and not queued.
 */
#include "effects/screen_control.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "shared/shared_variable.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace {

/// Yaw of a rotation in degrees, in -180..180.
float Yaw(const glm::quat& rotation) {
    // Angles past half a turn become negative, so 350 reads as -10 and its size is the true swing.
    float yaw = platform::EulerFromQuat(rotation).y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

struct ScreenControlTest : ::testing::Test {
    testing_support::TestWorld test;
    SharedFloat strength{5.0f};
    SharedFloat stronger{15.0f};
    platform::SceneObject& camera = test.scene().CreateObject("camera");
    ScreenControl& control = [&]() -> ScreenControl& {
        ScreenControl& c = camera.AddComponent<ScreenControl>();
        c.strength = &strength;
        c.strongerStrength = &stronger;
        return c;
    }();

    // Steps the world and returns the largest absolute yaw, measured from zero and not from the
    // rotation at the start.
    float MaxYawOver(int frames) {
        float largest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            test.Step();
            largest = std::max(largest, std::abs(Yaw(camera.GetTransform().LocalRotation())));
        }
        return largest;
    }
};

TEST_F(ScreenControlTest, ShakeSwingsAboutTheVerticalAxisAndSettlesWithinASecond) {
    camera.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat start = camera.GetTransform().LocalRotation();
    control.ScreenShake();
    EXPECT_TRUE(control.IsShaking());
    const float largest = MaxYawOver(62);
    // The swing adds to the starting yaw: 30 plus a strength of 5 peaks near 35.
    EXPECT_NEAR(largest, 30.0f + 5.0f, 1.0f);
    EXPECT_FALSE(control.IsShaking());
    const glm::quat end = camera.GetTransform().LocalRotation();
    testing_support::ExpectSameRotation(start, end);
}

TEST_F(ScreenControlTest, ARequestDuringAShakeIsDroppedAndOneAfterItShakesAgain) {
    control.ScreenShake();
    test.Step(30);
    control.StrongerScreenShake();  // dropped: the normal shake goes on
    // Together with the 30 frames before, this covers the whole shake. Staying under 5 shows that
    // the dropped request neither raised the strength nor extended the time.
    float largest = MaxYawOver(32);
    EXPECT_LT(largest, 5.0f);
    EXPECT_FALSE(control.IsShaking());

    control.StrongerScreenShake();
    EXPECT_TRUE(control.IsShaking());
    largest = MaxYawOver(3);
    // A yaw above 10 is out of reach for the normal strength of 5, so the stronger value of 15 is
    // in use.
    EXPECT_GT(largest, 10.0f);
    test.Step(60);
    EXPECT_FALSE(control.IsShaking());
}

}  // namespace
