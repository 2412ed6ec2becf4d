/*
 * Runs particle systems in a test world and checks their emission, lifetimes, limits and looks by
 * counting and reading live particles. Most tests get a quiet system from the fixture's Make, set
 * the few values they need, call Play or Emit and then step the world. Steps are counted as 60 to
 * a second, so the numbers of steps follow from the times set. Each test has its own world, so no
 * particles carry over.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "support/test_world.h"

namespace {

using platform::ParticleBurst;
using platform::ParticleSystem;

// GoogleTest builds the fixture anew for each test, so the world and its random state start fresh.
class ParticleTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;

    /// A system that emits only what the test sets up: no rate, no playing on creation.
    ParticleSystem& Make(platform::Transform* parent = nullptr, const char* name = "fx") {
        platform::SceneObject& object = test.scene().CreateObject(name, parent);
        // A system added without a scope plays at once by default. The scope stays open until the
        // function returns, so playOnAwake is already false when the object is brought to life.
        platform::Scene::BuildScope scope(test.scene());
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.main.playOnAwake = false;
        system.main.startLifetime = 1.0f;
        system.main.startSpeed = 0.0f;
        system.emission.rateOverTime = 0.0f;
        return system;
    }
};

TEST_F(ParticleTest, PlayOnAwakeStartsAtCreation) {
    platform::SceneObject& object = test.scene().CreateObject("fx");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    EXPECT_TRUE(system.IsPlaying());
    test.Step(30);
    EXPECT_GT(system.ParticleCount(), 0u);  // the default rate is 10 per second
    // The same component made through the fixture stays silent, which the other tests rely on.
    EXPECT_FALSE(Make().IsPlaying());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndRepeat) {
    struct Case {
        const char* label;
        ParticleBurst burst;
        float seconds;
        std::size_t expected;
    };
    const Case cases[] = {
        {"once at the start", {0.0f, 10, 1, 0.01f}, 0.1f, 10},
        {"three cycles", {0.1f, 5, 3, 0.1f}, 0.55f, 15},
        {"not yet", {0.5f, 5, 1, 0.01f}, 0.45f, 0},
        {"every cycle for ever", {0.0f, 2, 0, 0.1f}, 0.45f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ParticleSystem& system = Make();
        // Longer than any case runs, so the live count equals the number emitted.
        system.main.startLifetime = 10.0f;
        system.emission.SetBurst(0, c.burst);
        system.Play();
        // Adding a half rounds to the nearest step, for example 0.55 s to 33; a plain cast could
        // lose a step to float error.
        test.Step(static_cast<int>(c.seconds * 60.0f + 0.5f));
        EXPECT_EQ(system.ParticleCount(), c.expected);
        // Removes the system before the next case, so only one is in the scene at a time.
        test.scene().DestroyImmediate(system.GetObject());
    }
}

TEST_F(ParticleTest, SetBurstReplacesTheFirstBurst) {
    ParticleSystem& system = Make();
    system.emission.bursts = {{0.0f, 3, 1, 0.01f}, {0.0f, 4, 1, 0.01f}};
    // Index 0 is overwritten and not inserted, so there are still two bursts and 20 + 4 = 24
    // particles.
    system.emission.SetBurst(0, {0.0f, 20, 1, 0.01f});
    EXPECT_EQ(system.emission.BurstCount(), 2);
    system.Play();
    test.Step();
    EXPECT_EQ(system.ParticleCount(), 24u);
}

TEST_F(ParticleTest, RateEmitsEvenlyAndLoopingGoesOnPastTheDuration) {
    ParticleSystem& system = Make();
    system.main.duration = 0.5f;
    system.main.startLifetime = 100.0f;
    system.emission.rateOverTime = 30.0f;
    system.Play();
    // One second is two durations of 0.5 s. Without looping, emission would end at about 15
    // particles. The tolerance of one allows for where the last emission falls between steps.
    test.Step(60);
    EXPECT_NEAR(static_cast<float>(system.ParticleCount()), 30.0f, 1.0f);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndClearRemovesThemAtOnce) {
    ParticleSystem& system = Make();
    system.emission.rateOverTime = 60.0f;
    system.Play();
    test.Step(30);
    // Half a second at 60 per second gives about 30 particles, none of them old enough to die, as
    // they live for 1 s.
    const std::size_t live = system.ParticleCount();
    ASSERT_GT(live, 20u);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    test.Step();
    EXPECT_GT(system.ParticleCount(), 0u);
    EXPECT_LE(system.ParticleCount(), live);
    test.Step(60);  // past the 1 s lifetime
    EXPECT_EQ(system.ParticleCount(), 0u);

    system.Play();
    test.Step(30);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_TRUE(system.IsPlaying());  // clearing does not stop emission
    test.Step(10);
    EXPECT_GT(system.ParticleCount(), 0u);
}

TEST_F(ParticleTest, PlayStopAndClearReachChildSystems) {
    ParticleSystem& parent = Make();
    ParticleSystem& child = Make(&parent.GetTransform(), "child");
    ParticleSystem& grandchild = Make(&child.GetTransform(), "grandchild");
    for (ParticleSystem* system : {&parent, &child, &grandchild}) {
        system->main.startLifetime = 10.0f;
        system->emission.rateOverTime = 60.0f;
    }
    // With false the call stays on the parent. The later call without an argument reaches the
    // child and, through it, the grandchild.
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
    test.Step(10);
    parent.Stop();
    EXPECT_FALSE(grandchild.IsPlaying());
    EXPECT_GT(grandchild.ParticleCount(), 0u);
    parent.Clear();
    EXPECT_EQ(grandchild.ParticleCount(), 0u);
}

// Emitting and playing end at different times. After 40 steps, about 0.67 s, the duration of 0.5 s
// is over but the burst still lives. After 70 steps, about 1.17 s, its 1 s lifetime is over too
// and the system stops by itself.
TEST_F(ParticleTest, ASystemThatDoesNotLoopStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem& system = Make();
    system.main.looping = false;
    system.main.duration = 0.5f;
    system.main.startLifetime = 1.0f;
    system.emission.SetBurst(0, {0.0f, 5, 1, 0.01f});
    system.Play();
    test.Step(40);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    test.Step(30);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleTest, ThePoolCapsTheCountAndDoesNotMove) {
    ParticleSystem& system = Make();
    system.main.maxParticles = 50;
    system.main.startLifetime = 0.3f;
    // 600 per second living 0.3 s would settle at about 180 particles, well over the cap of 50, so
    // the pool stays under pressure while particles die and are replaced.
    system.emission.rateOverTime = 600.0f;
    system.Play();
    test.Step();
    // Taken once particles exist. The address must stay the same through the following frames,
    // which shows that the pool is not reallocated.
    const platform::Particle* storage = system.LiveParticles().data();
    for (int frame = 0; frame < 60; ++frame) {
        test.Step();
        EXPECT_LE(system.ParticleCount(), 50u);
        EXPECT_EQ(system.LiveParticles().data(), storage);
    }
}

TEST_F(ParticleTest, BoxShapeEmitsInsideItsScaledAndMovedBox) {
    ParticleSystem& system = Make();
    system.shape.shapeType = platform::ParticleShape::Box;
    system.shape.scale = {20.0f, 40.0f, 1.0f};
    system.shape.position = {0.0f, 0.0f, 15.0f};
    system.main.startLifetime = 10.0f;
    // Matches the burst, so the cap does not cut it short.
    system.main.maxParticles = 500;
    system.emission.SetBurst(0, {0.0f, 500, 1, 0.01f});
    system.Play();
    test.Step();
    ASSERT_EQ(system.ParticleCount(), 500u);
    // Start values far outside the box, reversed, so that the first particle sets both bounds.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const platform::Particle& particle : system.LiveParticles()) {
        low = glm::min(low, particle.position);
        high = glm::max(high, particle.position);
    }
    // The box reaches half its scale to each side of its position: 20 wide gives x from -10 to 10,
    // and a depth of 1 around 15 gives z from 14.5 to 15.5.
    EXPECT_GE(low.x, -10.0f);
    EXPECT_LE(high.x, 10.0f);
    EXPECT_GE(low.y, -20.0f);
    EXPECT_LE(high.y, 20.0f);
    EXPECT_GE(low.z, 14.5f);
    EXPECT_LE(high.z, 15.5f);
    // Spread over the box, not bunched in a corner.
    EXPECT_GT(high.y - low.y, 30.0f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStartAtTheSystemAndStayBehindWhenItMoves) {
    ParticleSystem& system = Make();
    system.main.simulationSpace = platform::ParticleSpace::World;
    system.shape.enabled = false;
    system.main.startSpeed = 1.0f;
    system.main.startLifetime = 10.0f;
    system.GetTransform().SetPosition({5, 0, 0});
    // Emit works without Play and adds exactly one particle, so index 0 is known to be the one
    // followed here.
    system.Emit(1);
    ASSERT_EQ(system.ParticleCount(), 1u);
    EXPECT_EQ(system.LiveParticles()[0].position, glm::vec3(5, 0, 0));
    // The system moves away after the particle was born. In world space the particle keeps x = 5;
    // one tied to the system would be carried along to 50.
    system.GetTransform().SetPosition({50, 0, 0});
    test.Step(60);
    // Emitted along the system's forward axis at 1 unit per second.
    EXPECT_NEAR(system.LiveParticles()[0].position.z, 1.0f, 1e-3f);
    EXPECT_EQ(system.LiveParticles()[0].position.x, 5.0f);
}

TEST_F(ParticleTest, SizeAndColourChangeOverLife) {
    ParticleSystem& system = Make();
    system.main.startLifetime = 1.0f;
    system.main.startSize = 2.0f;
    system.main.startColor = {1, 0.5f, 0, 1};
    system.sizeOverLifetime = {true, 1.0f, 0.0f};
    system.colorOverLifetime = {true, glm::vec4(1.0f), glm::vec4(1, 1, 1, 0)};
    system.Emit(1);
    // Half of the 1 s lifetime. The size factor has gone from 1 to 0.5, giving 2 * 0.5 = 1, and
    // alpha is at 0.5. Green is multiplied by 1 throughout and keeps its start value of 0.5.
    test.Step(30);
    const platform::Particle& particle = system.LiveParticles()[0];
    EXPECT_NEAR(particle.size, 1.0f, 1e-3f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(particle.color.g, 0.5f);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](std::uint64_t seed) {
        platform::WorldOptions options;
        options.seed = seed;
        testing_support::TestWorld world(std::move(options));
        auto& system = world.scene().CreateObject("fx").AddComponent<ParticleSystem>();
        // A range makes the speed random, so the seed shows in the position and not merely in the
        // direction.
        system.main.startSpeed = {1.0f, 3.0f};
        world.Step(30);
        // The position is returned as a copy, because the world and its particles are destroyed
        // when the lambda ends.
        return system.LiveParticles()[0].position;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

}  // namespace
