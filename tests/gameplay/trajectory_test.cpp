/*
 * Checks a ballistic launch arc against the closed formulas, both as points on a line renderer and
 * as a row of fading dots. The fixture hangs the launcher under a raised holder. A test changes
 * the component's fields or the world's gravity, runs a frame with world.Step(), then reads back
 * the line and the dots. The launch velocity is the exception: it is read straight after the angle
 * changes, with no frame between.
 */
#include "gameplay/trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace {

class TrajectoryTest : public ::testing::Test {
protected:
    // The holder stands at y = 1, so the tests can tell local from world coordinates: the arc is
    // expected to start at (0, 0, 0), not at (0, 1, 0).
    TrajectoryTest() {
        platform::SceneObject& holder = world.scene().CreateObject("holder");
        holder.GetTransform().SetPosition({0, 1, 0});
        platform::SceneObject& object =
            world.scene().CreateObject("launcher", &holder.GetTransform());
        line = &object.AddComponent<platform::LineRenderer>();
        trajectory = &object.AddComponent<Trajectory>();
        trajectory->speed = 10;
        trajectory->angle = 45;
        trajectory->isTrajectoryVisible = true;
        trajectory->deltaTransparencyTrajectory = &delta;
        trajectory->maxTransparencyTrajectory = &floor;
        trajectory->dotRadiusTrajectory = &radius;
        trajectory->dotPrefab = platform::MakeTemplate("Dot", [](platform::SceneObject& root) {
            auto& renderer = root.AddComponent<platform::MeshRenderer>();
            renderer.sharedMaterial = std::make_shared<platform::Material>();
            renderer.sharedMaterial->SetMainColor({1, 0, 0, 1});
        });
        holderTransform = &holder.GetTransform();
    }
    platform::SceneObject& Dot(std::size_t i) { return *trajectory->dotsGO.at(i); }
    float Opacity(std::size_t i) {
        return Dot(i).GetComponent<platform::MeshRenderer>()->GetMaterial().MainColor().a;
    }

    testing_support::TestWorld world;
    SharedFloat delta{0.2f};
    SharedFloat floor{0.3f};
    SharedFloat radius{0.1f};
    platform::LineRenderer* line = nullptr;
    Trajectory* trajectory = nullptr;
    platform::Transform* holderTransform = nullptr;
};

TEST_F(TrajectoryTest, RangeAndTopHeight) {
    world.Step();
    ASSERT_EQ(line->PositionCount(), 11);
    // With v = 10, a = 45 degrees and g = 9.81 the range is 100 * 1 / 9.81 = 10.19. The top, at
    // the middle point 5, is v^2 sin^2 a / 2g = 100 * 0.5 / 19.62 = 2.55.
    EXPECT_NEAR(line->GetPosition(10).z, 10.19f, 0.01f);
    EXPECT_NEAR(line->GetPosition(10).y, 0.0f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(5).y, 2.55f, 0.01f);
    EXPECT_EQ(line->GetPosition(0), glm::vec3(0.0f));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(line->GetPosition(i).x, 0.0f);

    // A stronger pull shortens the arc: the range is v^2 sin 2a / g.
    world.world.Physics().gravity = {0, -20, 0};
    world.Step();
    EXPECT_NEAR(line->GetPosition(10).z, 5.0f, 1e-3f);
}

TEST_F(TrajectoryTest, DegenerateArcsStayAtTheLaunchPoint) {
    struct Case {
        const char* name;
        float speed;
        float angle;
    } const cases[] = {{"flat", 10, 0}, {"downwards", 10, -30}, {"no speed", 0, 45}};
    // At -30 degrees the range formula alone gives 100 * sin(-60) / 9.81 = -8.83, an arc behind
    // the launcher; the points must collapse to zero instead.
    for (const Case& c : cases) {
        trajectory->speed = c.speed;
        trajectory->angle = c.angle;
        world.Step();
        EXPECT_EQ(line->PositionCount(), 11) << c.name;  // the arc is still drawn, collapsed
        for (int i = 0; i < line->PositionCount(); ++i)
            EXPECT_EQ(line->GetPosition(i), glm::vec3(0.0f)) << c.name << " point " << i;
    }
}

TEST_F(TrajectoryTest, DotsFadeToTheFloorAndSitOnTheArc) {
    world.Step();
    ASSERT_EQ(trajectory->dotsGO.size(), 11u);
    // Dot i has alpha 1 - 0.2 * i, held at 0.3 or above: dot 3 gets 0.4, while dot 4 would get 0.2
    // and stays at 0.3.
    const float expected[] = {1, 0.8f, 0.6f, 0.4f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(Opacity(i), expected[i], 1e-5f) << "dot " << i;
        EXPECT_EQ(Dot(i).GetTransform().Parent(), holderTransform);
        EXPECT_EQ(Dot(i).GetTransform().LocalPosition(), line->GetPosition(static_cast<int>(i)));
        EXPECT_EQ(Dot(i).GetTransform().LocalScale(), glm::vec3(0.1f));
    }
    const platform::SceneObject* first = &Dot(0);
    world.Step();
    EXPECT_EQ(&Dot(0), first);  // reused, not re-created
    EXPECT_EQ(trajectory->dotsGO.size(), 11u);
}

TEST_F(TrajectoryTest, LoweringTheResolutionLeavesSurplusDotsWhereTheyWere) {
    world.Step();
    const glm::vec3 last = Dot(10).GetTransform().LocalPosition();
    trajectory->resolution = 4;
    world.Step();
    EXPECT_EQ(line->PositionCount(), 5);
    EXPECT_TRUE(Dot(10).ActiveSelf());
    EXPECT_EQ(Dot(10).GetTransform().LocalPosition(), last);
    // Five points now span the same range, so dot 4 has moved to the end of the arc, where dot 10
    // still sits.
    EXPECT_NEAR(Dot(4).GetTransform().LocalPosition().z, 10.19f, 0.01f);
}

TEST_F(TrajectoryTest, HidingDeactivatesTheDotsAndShowingBringsThemBack) {
    world.Step();
    trajectory->HideTrajectory();
    // The line goes off within the call, while the dots are checked after the next frame.
    EXPECT_FALSE(line->Enabled());
    world.Step();
    for (std::size_t i = 0; i < 11; ++i) EXPECT_FALSE(Dot(i).ActiveSelf());
    trajectory->ShowTrajectory();
    world.Step();
    for (std::size_t i = 0; i < 11; ++i) EXPECT_TRUE(Dot(i).ActiveSelf());

    trajectory->isTrajectoryVisible = false;
    trajectory->ShowTrajectory();
    EXPECT_FALSE(line->Enabled());
    world.Step();
    EXPECT_TRUE(Dot(0).ActiveSelf());  // the switch is off: nothing is touched
}

TEST_F(TrajectoryTest, LaunchVelocity) {
    world.Step();
    // At 30 degrees the parts are 10 * sin 30 = 5 up and 10 * cos 30 = 8.66 forward. At 0 the
    // velocity is zero despite the speed of 10, and at -20 it is the full speed straight down with
    // no forward part.
    struct Case {
        float angle;
        glm::vec3 velocity;
    } const cases[] = {
        {45, {0, 10 * std::sin(0.7853982f), 10 * std::cos(0.7853982f)}},
        {30, {0, 5.0f, 10 * std::cos(0.5235988f)}},
        {0, {0, 0, 0}},
        {-20, {0, -10, 0}},
    };
    for (const Case& c : cases) {
        trajectory->angle = c.angle;
        const glm::vec3 v = trajectory->GetLaunchVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.angle;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.angle;
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << c.angle;
    }
}

}  // namespace
