/*
 * Checks a fade drawn as a black GUI rectangle over the screen, whose alpha runs from 1 (covered)
 * to 0 (clear). The fixture builds a main camera carrying a CameraFade and steps the world by
 * sixtieths of a second; the tests compare the alpha with the value worked out for that many
 * frames. They also cover fades that replace each other and the static calls that look for the
 * component on the main camera.
 */
#include "effects/camera_fade.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/devices/input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class CameraFadeTest : public ::testing::Test {
protected:
    // The two fields are set while the build scope is still open, ahead of the first Step, where a
    // fade into the scene begins.
    CameraFade& MakeFade(float startAlpha, bool fadeIntoScene) {
        platform::SceneObject& cameraObject = world.scene().CreateObject("camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<platform::Camera>();
        platform::Scene::BuildScope scope(world.scene());
        CameraFade& fade = cameraObject.AddComponent<CameraFade>();
        fade.startAlpha = startAlpha;
        fade.fadeIntoScene = fadeIntoScene;
        return fade;
    }
    // A span does not own what it shows, so the tests read the commands before they step the world
    // again.
    std::span<const platform::GuiCommand> Drawn() { return world.world.Ui().Gui().Commands(); }

    testing_support::TestWorld world;
    platform::log::Capture log;
};

TEST_F(CameraFadeTest, DefaultsUncoverTheSceneOverTwoSeconds) {
    CameraFade& fade = MakeFade(1.0f, true);
    world.Step();
    EXPECT_EQ(log.Count(platform::log::Level::Info, "Starting FadeInOut"), 1);
    // The first frame already moves the alpha by its share of the default two seconds: 1 - 1/120,
    // about 0.9917. After 60 frames it is at one half.
    EXPECT_NEAR(fade.CurrentAlpha(), 1.0f - kStep / 2.0f, 1e-6f);
    world.Step(59);
    EXPECT_NEAR(fade.CurrentAlpha(), 0.5f, 1e-4f);
    ASSERT_EQ(Drawn().size(), 1u);
    const platform::GuiCommand& cover = Drawn()[0];
    EXPECT_FLOAT_EQ(cover.color.a, fade.CurrentAlpha());
    EXPECT_EQ(glm::vec3(cover.color), glm::vec3(0.0f));
    EXPECT_EQ(cover.depth, -1000);
    const platform::Input& input = world.world.GetInput();
    EXPECT_EQ(cover.rect, (platform::Rect{-10, -10, input.ScreenWidth() + 10.0f,
                                          input.ScreenHeight() + 10.0f}));
    // Makes 121 frames in all, one more than the two seconds need, so that rounding in the sum of
    // steps can't leave a trace of the cover.
    world.Step(61);
    EXPECT_EQ(fade.CurrentAlpha(), 0.0f);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(CameraFadeTest, FadesStopAtTheFirstValuePastTheTarget) {
    struct Case {
        const char* name;
        float start;
        bool fadeOut;
        float duration;
        float to;
        int frames;
        float expected;
    } const cases[] = {
        // From 1 towards 0.5 at 0.5 per second: the last step may go a little below 0.5.
        {"fade in to a half", 1.0f, false, 1.0f, 0.5f, 70, 0.5f},
        // From 0.25 the difference is 0.75, covered in the full duration.
        {"fade out from a quarter", 0.25f, true, 2.0f, 1.0f, 60, 0.625f},
        {"fade out from a quarter, done", 0.25f, true, 2.0f, 1.0f, 125, 1.0f},
        {"a zero duration jumps", 1.0f, false, 0.0f, 0.2f, 1, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, without a camera: the operations called on the
        // component itself need none.
        testing_support::TestWorld local;
        platform::SceneObject& object = local.scene().CreateObject("fade");
        CameraFade* fade = nullptr;
        {
            platform::Scene::BuildScope scope(local.scene());
            fade = &object.AddComponent<CameraFade>();
            fade->startAlpha = c.start;
            fade->fadeIntoScene = false;
        }
        local.Step();
        EXPECT_EQ(fade->CurrentAlpha(), c.start);  // no fade asked for: it stays
        if (c.fadeOut)
            fade->FadeOut(c.duration, c.to);
        else
            fade->FadeIn(c.duration, c.to);
        local.Step(c.frames);
        // What one frame adds or takes away, hence the furthest a fade in may end below its
        // target. In the first case it is 0.5 / 60, about 0.0083. A zero duration counts as one
        // frame, so the whole difference is covered at once.
        const float step = std::abs(c.to - c.start) * kStep / std::max(c.duration, kStep);
        // A finished fade out must end at exactly 1, so it gets no tolerance; one caught halfway,
        // such as 0.25 + 0.75 / 2 = 0.625, is compared loosely.
        if (c.fadeOut)
            EXPECT_NEAR(fade->CurrentAlpha(), c.expected, c.expected == 1.0f ? 0.0f : 1e-4f);
        else
            EXPECT_TRUE(fade->CurrentAlpha() <= c.expected &&
                        fade->CurrentAlpha() > c.expected - step - 1e-6f)
                << fade->CurrentAlpha();
    }
}

TEST_F(CameraFadeTest, OperationsReplaceTheRunningFade) {
    CameraFade& fade = MakeFade(1.0f, true);
    world.Step(60);
    fade.FadeOut();  // from 0.5 back to 1 over 2 s for the full 0.5
    world.Step(60);
    EXPECT_NEAR(fade.CurrentAlpha(), 0.75f, 1e-4f);
}

TEST_F(CameraFadeTest, StaticOperationsNeedACameraFadeOnTheMainCamera) {
    // No main camera exists yet, so the call can only log its error and return.
    CameraFade::FadeOutMain(world.scene());
    EXPECT_EQ(log.Count(platform::log::Level::Error, "No FadeInOut attached to the main camera."),
              1);
    EXPECT_EQ(CameraFade::GetInstance(world.scene()), nullptr);

    CameraFade& fade = MakeFade(0.0f, false);
    EXPECT_EQ(CameraFade::GetInstance(world.scene()), &fade);
    world.Step();
    CameraFade::FadeOutMain(world.scene(), 1.0f, 0.5f);
    world.Step(30);
    // Half of the one-second fade from 0 to 0.5 has passed after 30 frames.
    EXPECT_NEAR(fade.CurrentAlpha(), 0.25f, 1e-4f);
}

}  // namespace
