/*
 * Exercises three small components that start, stop and clear particle systems on behalf of other
 * code. The fixture builds a looping system with a second one on a child object, neither playing
 * by itself, so any playback seen comes from a component under test. The components differ in how
 * they find their system: by assignment, by looking on their own object when nothing is assigned,
 * or through a validation call.
 */
#include <gtest/gtest.h>

#include "effects/particle_controller.h"
#include "effects/particle_system_helper.h"
#include "effects/particles_controller.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "support/test_world.h"

namespace {

struct ParticleHandlesTest : ::testing::Test {
    testing_support::TestWorld test;
    platform::SceneObject& fx = test.scene().CreateObject("fx");
    // Members initialise in declaration order, so the world and the object exist before this
    // lambda uses them. The scope delays creation until playOnAwake is off; otherwise the system
    // could start before a test asks.
    platform::ParticleSystem& system = [&]() -> platform::ParticleSystem& {
        platform::Scene::BuildScope scope(test.scene());  // settings before creation
        auto& s = fx.AddComponent<platform::ParticleSystem>();
        s.main.playOnAwake = false;
        s.main.looping = true;
        s.main.startLifetime = 2.0f;
        s.emission.rateOverTime = 60.0f;
        return s;
    }();
    platform::ParticleSystem& child = [&]() -> platform::ParticleSystem& {
        platform::Scene::BuildScope scope(test.scene());
        // Parenting under the main system's object is what makes this system follow when that one
        // is played or stopped.
        auto& s = test.scene()
                      .CreateObject("child", &fx.GetTransform())
                      .AddComponent<platform::ParticleSystem>();
        s.main.playOnAwake = false;
        return s;
    }();
};

TEST_F(ParticleHandlesTest, ParticleControllerPlaysAndStopsWithChildren) {
    auto& controller = test.scene().CreateObject("handle").AddComponent<ParticleController>();
    controller.particles = system;
    controller.PlayParticles();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    controller.StopParticle();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleHandlesTest, ParticlesControllerTakesItsOwnSystemAndClearDiffersFromStop) {
    auto& controller = fx.AddComponent<ParticlesController>();
    // The controller picks up the system on its own object by the end of this first frame.
    test.Step();
    ASSERT_EQ(controller.particle.Get(), &system);

    controller.Play();
    // Half a second at 60 particles per second emits about 30. With a lifetime of 2 s they are
    // still alive one frame after the stop.
    test.Step(30);
    ASSERT_GT(system.ParticleCount(), 0u);
    controller.Stop();
    test.Step();
    EXPECT_GT(system.ParticleCount(), 0u) << "stopping lets live particles finish";
    controller.Clear();
    EXPECT_EQ(system.ParticleCount(), 0u) << "clearing removes them at once";
}

TEST_F(ParticleHandlesTest, ParticlesControllerKeepsAnAssignedSystem) {
    auto& controller = fx.AddComponent<ParticlesController>();
    controller.particle = child;
    // The lookup must not overwrite a reference that is already set, even though the controller's
    // own object has a system too.
    test.Step();
    EXPECT_EQ(controller.particle.Get(), &child);
}

TEST_F(ParticleHandlesTest, PlayIfNotPlayingDoesNotRestartAndToleratesNoTarget) {
    auto& helper = fx.AddComponent<ParticleSystemHelper>();
    helper.PlayIfNotPlaying();  // no target yet: nothing
    EXPECT_FALSE(system.IsPlaying());

    // Called by hand here, this fills the target from the helper's own object.
    helper.OnValidate();
    ASSERT_EQ(helper.Target(), &system);
    helper.PlayIfNotPlaying();
    EXPECT_TRUE(system.IsPlaying());
    test.Step(30);
    const float playedFor = system.PlaybackTime();
    ASSERT_GT(playedFor, 0.0f);
    // No frame passes between the two readings, so a restart would show as a playback time set
    // back from about half a second.
    helper.PlayIfNotPlaying();
    EXPECT_FLOAT_EQ(system.PlaybackTime(), playedFor) << "a playing system is not restarted";
}

}  // namespace
