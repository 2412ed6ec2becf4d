/*
 * Steps a fader through covering and uncovering fades in a test world, watching three outputs: the
 * "_Progress" value on a shared material, whether the cover's object is active, and how often a
 * signal is raised. The fixture owns the material, the shared flag and the signals, and the fader
 * only points at them. Each test builds a fader, requests a fade, then advances whole frames,
 * because progress and completion come from the frame update and not from the request itself.
 */
#include "effects/fade_manager_behaviour.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using Varnock::Managers::FadeManagerBehaviour;

class FadeManagerBehaviourTest : public ::testing::Test {
protected:
    // The build scope stays open until the return, so the component starts with its material,
    // curve and flags already set. The tests rely on this when they read the progress straight
    // after the call, before any frame. The cover is a child object carrying the image that the
    // fader later reports through GetImage.
    FadeManagerBehaviour& Make(bool coveredAtStart, float speed = 1.0f) {
        startFaded.SetValue(coveredAtStart);
        timeScale = std::make_unique<ConstFloat>(speed);
        platform::SceneObject& root = world.scene().CreateObject("fader");
        platform::SceneObject& cover = world.scene().CreateObject("cover", &root.GetTransform());
        platform::Scene::BuildScope scope(world.scene());
        cover.AddComponent<platform::Image>();
        FadeManagerBehaviour& fader = root.AddComponent<FadeManagerBehaviour>();
        fader.fadeMaterial = material;
        fader.transition = platform::AnimationCurve::Linear(0, 0, 1, 1);
        fader.timeScale = timeScale.get();
        fader.startFaded = &startFaded;
        fader.fadeCompleted = &done;
        return fader;
    }
    // Runs from 0, fully uncovered, to 1, fully covered, in both directions of fade.
    float Progress() const { return material->GetFloat("_Progress"); }
    bool CoverShown(FadeManagerBehaviour& fader) const {
        return fader.GetImage()->GetObject().ActiveSelf();
    }

    testing_support::TestWorld world;
    std::shared_ptr<platform::Material> material = std::make_shared<platform::Material>();
    SharedBool startFaded;
    std::unique_ptr<ConstFloat> timeScale;
    Signal done;
    Signal other;
};

TEST_F(FadeManagerBehaviourTest, ACoveredStartIsTakenAsTheFirstCoveringFade) {
    int raised = 0;
    // Listening begins before the fader exists, so a signal raised during its start-up would be
    // counted too.
    done.AddListener([&] { ++raised; });
    FadeManagerBehaviour& fader = Make(true);
    EXPECT_EQ(fader.GetImage()->material, material);
    EXPECT_EQ(Progress(), 1.0f);
    EXPECT_TRUE(CoverShown(fader));
    fader.SetEnabled(false);

    // After a covered start the first covering request has nothing left to animate. It clears the
    // shared flag at once, but the signal waits for the next frame, and the progress stays at 1
    // throughout.
    fader.StartFadeIn(&done);
    EXPECT_FALSE(startFaded.Value());
    EXPECT_EQ(raised, 0);
    world.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Progress(), 1.0f);
    EXPECT_FALSE(fader.Enabled());

    // The second covering request animates along the curve.
    fader.StartFadeIn(&done);
    // Thirty frames of 1/60 s at speed 1 reach 0.5 on the linear curve.
    world.Step(30);
    EXPECT_NEAR(Progress(), 0.5f, 1e-4f);
    EXPECT_EQ(raised, 1);
    // This makes 61 frames, one more than a full second, because sixty float steps may add up to
    // slightly less than 1.
    world.Step(31);
    EXPECT_EQ(Progress(), 1.0f);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(fader.Enabled());
    EXPECT_TRUE(CoverShown(fader));
}

TEST_F(FadeManagerBehaviourTest, UncoveringFollowsOneMinusTheCurveAndHidesTheCover) {
    int raised = 0;
    other.AddListener([&] { ++raised; });
    FadeManagerBehaviour& fader = Make(false);
    EXPECT_FALSE(CoverShown(fader));
    world.Step(61);  // the enabled start runs an uncovering fade of its own
    EXPECT_FALSE(fader.Enabled());

    fader.StartFadeOut(&other);
    EXPECT_TRUE(CoverShown(fader));
    EXPECT_EQ(fader.fadeCompleted, &other);
    // Fifteen frames are a quarter of a second, so one minus the curve gives 1 - 0.25 = 0.75.
    world.Step(15);
    EXPECT_NEAR(Progress(), 0.75f, 1e-4f);
    world.Step(46);
    EXPECT_EQ(Progress(), 0.0f);
    EXPECT_FALSE(CoverShown(fader));
    // The uncovering fade stored this signal in fadeCompleted, yet finishing it raises nothing:
    // only covering fades report completion here.
    EXPECT_EQ(raised, 0);
}

TEST_F(FadeManagerBehaviourTest, TheTimeScaleSpeedsTheCurveUp) {
    int raised = 0;
    done.AddListener([&] { ++raised; });
    FadeManagerBehaviour& fader = Make(false, 2.0f);
    fader.StartFadeIn(&done);
    // At speed 2 the curve position is 29 * 2 / 60, about 0.97, so the fade is still open. Two
    // more frames bring it to about 1.03, past the end.
    world.Step(29);
    EXPECT_EQ(raised, 0);
    world.Step(2);
    EXPECT_EQ(raised, 1);
}

TEST_F(FadeManagerBehaviourTest, APausedFrameDoesNotEndTheFade) {
    int raised = 0;
    done.AddListener([&] { ++raised; });
    FadeManagerBehaviour& fader = Make(false);
    fader.StartFadeIn(&done);
    world.world.SetTimeScale(0.0f);
    // With the world's time scale at zero these frames add no time, so the fade must stay enabled
    // at 0 and not be taken as finished.
    world.Step(5);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(fader.Enabled());
    EXPECT_EQ(Progress(), 0.0f);
    world.world.SetTimeScale(1.0f);
    world.Step(61);
    EXPECT_EQ(raised, 1);
}

TEST_F(FadeManagerBehaviourTest, ASpeedOfZeroOrLessEndsTheFadeOnItsFirstFrame) {
    int raised = 0;
    done.AddListener([&] { ++raised; });
    for (const float speed : {0.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        // One listener serves both speeds, so the count has to start afresh on each pass.
        raised = 0;
        FadeManagerBehaviour& covering = Make(false, speed);
        covering.StartFadeIn(&done);
        world.Step();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(Progress(), 1.0f);
        EXPECT_FALSE(covering.Enabled());

        FadeManagerBehaviour& uncovering = Make(false, speed);
        // A null signal is accepted for an uncovering fade.
        uncovering.StartFadeOut(nullptr);
        world.Step();
        EXPECT_EQ(Progress(), 0.0f);
        EXPECT_FALSE(CoverShown(uncovering));
        EXPECT_FALSE(uncovering.Enabled());
    }
}

TEST_F(FadeManagerBehaviourTest, DestructionUncoversTheSharedMaterial) {
    FadeManagerBehaviour& fader = Make(true);
    EXPECT_EQ(Progress(), 1.0f);
    // The fixture also holds the material, so its progress can still be read once the fader is
    // gone.
    world.scene().Destroy(fader.GetObject());
    world.Step();
    EXPECT_EQ(Progress(), 0.0f);
}

}  // namespace
