/*
 * Checks the camera parts by stepping small worlds and reading back transforms, field of view and
 * lens shift. The follow tests share a fixture and go through one life cycle: the first frame
 * stores the start pose, following closes the gap to the door, the end move swings to a fixed
 * view, and Clear returns to the stored pose. The field-of-view tests start from a 9:16 reference
 * screen and compare other shapes with it, using the rule that the tangent of half the horizontal
 * angle is the tangent of half the vertical angle times the aspect.
 */
#include "gameplay/camera_follow.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/camera_auto_fov.h"
#include "gameplay/lock_camera_z.h"
#include "gameplay_test_support.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/virtual_camera.h"
#include "support/expect_math.h"

namespace {

constexpr float kEps = 1e-4f;

using testing_support::ExpectNear;

class CameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& scene = test.scene();
        target = &scene.CreateObject("Door");
        endView = &scene.CreateObject("EndView").GetTransform();
        endView->SetPosition({4.0f, 6.0f, 30.0f});
        endView->SetEulerAngles({20.0f, 180.0f, 0.0f});
        platform::SceneObject& smoke = scene.CreateObject("Smoke");
        smokeSystem = &smoke.AddComponent<platform::ParticleSystem>();
        smokeSystem->main.playOnAwake = false;

        camera = &scene.CreateObject("Camera");
        camera->GetTransform().SetPosition(kStart);
        // The scope stays open to the end of SetUp, so the references below are assigned while the
        // scene is still being built.
        platform::Scene::BuildScope build(scene);
        follow = &camera->AddComponent<CameraFollow>();
        follow->targetObject = *target;
        follow->endAnimationTransform = *endView;
        follow->smokeParticle = smoke;
    }
    glm::vec3 Position() const { return camera->GetTransform().Position(); }

    static constexpr glm::vec3 kStart{1.0f, 3.0f, -10.0f};

    testing_support::TestWorld test;
    platform::SceneObject* target = nullptr;
    platform::Transform* endView = nullptr;
    platform::ParticleSystem* smokeSystem = nullptr;
    platform::SceneObject* camera = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, EachFrameClosesDtTimesSpeedOfTheGapAlongTheTrackOnly) {
    struct Case {
        float frameSeconds;
        bool freeY;
        // The share is frame time times speed, capped at 1. The rows fit a speed of 10: 1/60 s
        // gives 1/6, and 1/10 s gives exactly 1, so a slow frame lands on the goal and does not
        // overshoot it.
        float share;  // of the gap closed in one frame
    };
    const Case cases[] = {
        {1.0f / 60.0f, false, 1.0f / 6.0f},
        {1.0f / 10.0f, false, 1.0f},  // slow frames land at once
        {1.0f / 60.0f, true, 1.0f / 6.0f},
    };
    test.Step();  // first frame: the start pose is taken
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        follow->freeYAxis = c.freeY;
        // Puts the camera back, so that each row measures one frame from the same gap and not from
        // where the previous row ended.
        camera->GetTransform().SetPosition(kStart);
        target->GetTransform().SetPosition({5.0f, 1.0f, 20.0f});  // sideways too
        test.world.Step(c.frameSeconds);
        // The goal keeps the camera's own x although the door stands at x = 5. Its y stays at 3
        // unless freeYAxis is set; then it is the door's height 1 plus yFollowDistance. Its z
        // trails the door at 20 by zFollowDistance.
        const glm::vec3 desired{kStart.x, c.freeY ? 1.0f + follow->yFollowDistance : kStart.y,
                                20.0f - follow->zFollowDistance};
        ExpectNear(Position(), kStart + (desired - kStart) * c.share);
        EXPECT_FLOAT_EQ(Position().x, kStart.x);
    }
}

TEST_F(CameraFollowTest, TheEndMoveSwingsToTheEndViewAndClearRestoresTheFirstFramePose) {
    test.Step();
    // Read after the first frame and before any end move, so it is the rotation that Clear has to
    // bring back.
    const glm::quat startRotation = camera->GetTransform().Rotation();
    target->GetTransform().SetPosition({0.0f, 0.0f, 15.0f});
    // Moves the camera away from its start, so that the later return to kStart proves a restore
    // and not a camera that stood still.
    test.Step(20);

    follow->LerpCameraToPosition();
    EXPECT_FALSE(follow->IsFollowing());
    EXPECT_TRUE(smokeSystem->IsPlaying());
    // At 1/60 s a frame, 31 frames are just over half a second, by which time the move has to have
    // arrived.
    test.Step(31);
    ExpectNear(Position(), endView->Position());
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), endView->Rotation())), 1.0f,
                kEps);

    follow->Clear();
    ExpectNear(Position(), kStart);
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), startRotation)), 1.0f, kEps);
    // Still until following is turned on again.
    test.Step(10);
    ExpectNear(Position(), kStart);
    follow->StartFollowingTarget();
    test.Step();
    EXPECT_GT(Position().z, kStart.z);
}

TEST_F(CameraFollowTest, ClearDuringTheEndMoveStopsIt) {
    test.Step();
    follow->LerpCameraToPosition();
    // Ten frames leave the move unfinished. The 30 frames after Clear give a move that was not
    // cancelled enough time to drag the camera away from the start again.
    test.Step(10);
    follow->Clear();
    test.Step(30);
    ExpectNear(Position(), kStart);
}

TEST(LockCameraZTest, TheBodyStageLeavesTheCameraAtTheLockedX) {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    platform::SceneObject& main = scene.CreateObject("Main");
    main.SetTag("MainCamera");
    main.AddComponent<platform::Camera>();
    platform::SceneObject& door = scene.CreateObject("Door");
    platform::SceneObject& rig = scene.CreateObject("FollowCamera");
    platform::VirtualCamera* virtualCamera = nullptr;
    {
        platform::Scene::BuildScope build(scene);
        virtualCamera = &rig.AddComponent<platform::VirtualCamera>();
        virtualCamera->follow = door.GetTransform();
        virtualCamera->followOffset = {0.0f, 5.0f, -8.0f};
        rig.AddComponent<LockCameraZ>().m_XPosition = 0.25f;
    }
    // The door's x changes but the expected x does not: follow position plus offset gives (x, 5,
    // 12 - 8 = 4), and the lock then replaces x with 0.25. Both the virtual camera's state and the
    // main camera that takes its position are checked.
    for (float x : {-2.0f, 0.0f, 3.0f}) {
        door.GetTransform().SetPosition({x, 0.0f, 12.0f});
        test.Step();
        ExpectNear(virtualCamera->State().rawPosition, {0.25f, 5.0f, 4.0f});
        ExpectNear(main.GetTransform().Position(), {0.25f, 5.0f, 4.0f});
    }
}

TEST(CameraAutoFovTest, TheHorizontalViewOfTheReferenceScreenIsKept) {
    struct Case {
        int width;
        int height;
    };
    // The first two sizes have the same aspect, 0.5625, and must give the same view. The others
    // are one taller screen, one wider portrait screen and one landscape screen.
    const Case cases[] = {{1080, 1920}, {540, 960}, {1080, 2340}, {1536, 2048}, {1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::TestWorld test;
        test.world.GetInput().SetScreenSize(c.width, c.height);
        platform::SceneObject& main = test.scene().CreateObject("Main");
        main.SetTag("MainCamera");
        platform::Camera& camera = main.AddComponent<platform::Camera>();
        // Differs from the reference angle of 60, so a fitter that left the camera alone would
        // fail on the reference screen.
        camera.fieldOfView = 45.0f;
        platform::SceneObject& fitter = test.scene().CreateObject("Fov");
        {
            platform::Scene::BuildScope build(test.scene());
            fitter.AddComponent<CameraAutoFOV>().referenceVerticalFOV = 60.0f;
        }
        // No frame is stepped before this: the fit has to be in place once the build scope has
        // closed.
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const float horizontal =
            2.0f * std::atan(std::tan(glm::radians(camera.fieldOfView) / 2) * aspect);
        const float referenceHorizontal =
            2.0f * std::atan(std::tan(glm::radians(60.0f) / 2) * 0.5625f);
        EXPECT_NEAR(horizontal, referenceHorizontal, 1e-5f);
        if (std::abs(aspect - 0.5625f) < 1e-6f) {
            EXPECT_NEAR(camera.fieldOfView, 60.0f, 1e-4f);
        } else if (aspect > 0.5625f) {
            EXPECT_LT(camera.fieldOfView, 60.0f);
        } else {
            EXPECT_GT(camera.fieldOfView, 60.0f);
        }
    }
}

TEST(CameraAutoFovTest, TheLandscapeFloorHoldsOnlyOnScreensWiderThanTall) {
    // A bare component without a scene is enough, because VerticalFovFor is asked directly with an
    // aspect.
    CameraAutoFOV fitter;
    fitter.landscapeMinimumVerticalFOV = 60.0f;
    struct Case {
        float aspect;
        float fov;
    };
    // Worked for 0.75: tan(30°) * 0.5625 = 0.3248, divided by 0.75 is 0.4330, which is half of
    // 46.83°. At 1.78 the same sum gives about 20.7°, so the floor lifts it to 60. A square screen
    // is not wider than tall and keeps 35.98°, below the floor.
    for (const Case c : {Case{0.5625f, 60.0f}, Case{0.4615f, 70.26f}, Case{0.75f, 46.83f},
                         Case{1.0f, 35.98f}, Case{1.78f, 60.0f}}) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(fitter.VerticalFovFor(c.aspect), c.fov, 0.01f);
    }
}

// A point a third of the way up the 9:16 picture stays there on taller screens; the middle and
// screens as wide as 9:16 or wider keep a centred lens.
TEST(CameraAutoFovTest, ATallerScreenShiftsTheLensToKeepAHeightInThePicture) {
    const struct {
        int width;
        int height;
        bool shifted;
    } cases[] = {{540, 960, false},
                 {540, 1170, true},
                 {1080, 2520, true},
                 {768, 1024, false},
                 {1920, 1080, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::TestWorld test;
        test.world.GetInput().SetScreenSize(c.width, c.height);
        platform::SceneObject& main = test.scene().CreateObject("Main");
        main.SetTag("MainCamera");
        platform::Camera& camera = main.AddComponent<platform::Camera>();
        CameraAutoFOV* fitter = nullptr;
        {
            platform::Scene::BuildScope build(test.scene());
            fitter = &test.scene().CreateObject("Fov").AddComponent<CameraAutoFOV>();
            fitter->keptViewportY = 1.0f / 3.0f;
        }
        test.Step();
        EXPECT_EQ(camera.lensShift.x, 0.0f);
        EXPECT_EQ(camera.lensShift.y != 0.0f, c.shifted);
        EXPECT_GE(camera.lensShift.y, 0.0f) << "the extra view goes above";
        // On the reference screen the point at a third of the height is 1/3 * tan(30°) below
        // the axis per unit ahead.
        const float below = std::tan(glm::radians(30.0f)) / 3.0f;
        const glm::vec3 point{0.0f, -below * 10.0f, 10.0f};
        // For 540x1170 the half-height tangent grows to 0.7037, so a centred lens would show the
        // point at 0.5 - 0.1925 / 0.7037 / 2 = 0.363. The shift of about 0.030 brings it back to
        // 1/3.
        const float height = camera.WorldToViewportPoint(point).y;
        // Wider screens are left out because their vertical view shrinks around a centred lens,
        // which moves the point: at 768x1024 it lands near 0.28.
        if (static_cast<float>(c.width) / static_cast<float>(c.height) <= 0.5625f) {
            EXPECT_NEAR(height, 1.0f / 3.0f, 1e-4f);
        }
        // For an aspect of 0.5 this is 0.5 * (-1/3) * (-0.111) = 0.0185. The factor -1/3 is 2 *
        // keptViewportY - 1, so it is zero for a point in the middle.
        EXPECT_NEAR(fitter->LensShiftFor(0.5f), 0.5f * (-1.0f / 3.0f) * (0.5f / 0.5625f - 1.0f),
                    1e-6f);
    }
}

TEST(CameraAutoFovTest, AResizedScreenGetsItsViewFittedAgain) {
    testing_support::TestWorld test;
    test.world.GetInput().SetScreenSize(540, 960);
    platform::SceneObject& main = test.scene().CreateObject("Main");
    main.SetTag("MainCamera");
    platform::Camera& camera = main.AddComponent<platform::Camera>();
    CameraAutoFOV* fitter = nullptr;
    {
        platform::Scene::BuildScope build(test.scene());
        fitter = &test.scene().CreateObject("Fov").AddComponent<CameraAutoFOV>();
    }
    test.Step();
    EXPECT_NEAR(camera.fieldOfView, fitter->VerticalFovFor(0.5625f), 1e-4f);
    // The window is made wide: the view follows on the next frame.
    test.world.GetInput().SetScreenSize(1920, 1080);
    test.Step();
    // The reference view fitted earlier would fail here, so passing needs a second fit after the
    // resize and not just one at start.
    EXPECT_NEAR(camera.fieldOfView, fitter->VerticalFovFor(1920.0f / 1080.0f), 1e-4f);
}

}  // namespace
