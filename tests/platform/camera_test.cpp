/*
 * Checks how world points map to the picture and back, and how the brain drives the main camera
 * from virtual ones. On each step the brain picks the enabled virtual camera of highest priority,
 * whose pose goes through the body, aim, noise and finalize stages, with extensions called after
 * each, and then lands on the main camera's transform. The tests therefore change a virtual
 * camera, step the world and read the main object. The projection tests need no step, as they call
 * the camera directly.
 */
#include "platform/render/camera_brain.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include <vector>

#include "platform/core/scene.h"
#include "platform/devices/input.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"
#include "support/test_world.h"

namespace {

using platform::CameraStage;
using platform::CameraState;
using platform::VirtualCamera;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance = 1e-3f) {
    // The tolerance is absolute and applies to each component by itself, in pixels or world units
    // alike.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Records the stages it is called after, and pins x after the body stage when asked.
struct StageRecorder : platform::CameraExtension {
    std::vector<CameraStage> stages;
    bool pinX = false;
    float pinnedX = 0.0f;
    void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        // Overwrites the position the body stage has just worked out, so the later stages start
        // from the pinned x.
        if (pinX && stage == CameraStage::Body) state.rawPosition.x = pinnedX;
    }
};

class CameraTest : public ::testing::Test {
protected:
    testing_support::TestWorld test;
    platform::SceneObject& mainObject = test.scene().CreateObject("Main Camera");
    platform::Camera& main = mainObject.AddComponent<platform::Camera>();

    void SetUp() override { mainObject.SetTag("MainCamera"); }

    VirtualCamera& MakeVirtual(const char* name, int priority, glm::vec3 position) {
        auto& object = test.scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<VirtualCamera>();
        // With no body the camera stays where it is placed; tests that need following set the body
        // themselves.
        camera.body = platform::CameraBody::None;
        camera.priority = priority;
        return camera;
    }
};

TEST_F(CameraTest, ProjectsKnownPointsWithTheOriginAtTheBottomLeft) {
    main.fieldOfView = 90.0f;
    // At 90 degrees the half-height at distance d is d, as tan 45 is 1. At distance 10 the picture
    // spans 20 units either side and 10 up and down, so y = -5 lands at 100 - 50 = 50.
    main.SetPixelSize(400, 200);  // aspect 2: the half-width at distance d is 2d
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {200, 100, 10}},   // straight ahead: the centre
        {{20, 0, 10}, {400, 100, 10}},  // right edge
        {{-20, 0, 10}, {0, 100, 10}},   // left edge
        {{0, 10, 10}, {200, 200, 10}},  // top edge
        {{0, -5, 10}, {200, 50, 10}},   // half-way down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.x + c.world.y);
        EXPECT_TRUE(Near(main.WorldToScreenPoint(c.world), c.screen));
        // The z of a screen point is the distance ahead of the camera, which is what lets the same
        // row be checked in both directions.
        EXPECT_TRUE(Near(main.ScreenToWorldPoint(c.screen), c.world));
    }
    EXPECT_LT(main.WorldToScreenPoint({0, 0, -3}).z, 0.0f) << "behind the camera";

    // A turned and moved camera: a point one unit ahead of it is at the centre.
    mainObject.GetTransform().SetPosition({5, 1, 0});
    // A yaw of 90 turns forward from +z to +x and right from +x to -z. The point two units along
    // -z and one ahead is thus on the right edge, as the half-width at distance 1 is 2.
    mainObject.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
    EXPECT_TRUE(Near(main.WorldToScreenPoint({6, 1, 0}), {200, 100, 1}));
    EXPECT_TRUE(Near(main.WorldToScreenPoint({6, 1, -2}), {400, 100, 1})) << "-z is on the right";
}

TEST_F(CameraTest, AShiftedLensMovesThePictureWithoutTurningTheCamera) {
    main.fieldOfView = 90.0f;
    main.SetPixelSize(400, 200);
    // The shift is a fraction of the whole picture: points move left by 0.1 * 400 = 40 pixels and
    // down by 0.25 * 200 = 50, at every distance. The point 5 up and 20 away would be at 125
    // unshifted, so it lands at 75.
    main.lensShift = {0.1f, 0.25f};  // a tenth of a picture more to the right, a quarter above
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {160, 50, 10}},    // straight ahead: left of and below the centre
        {{0, 5, 10}, {160, 100, 10}},   // what the centre shows now
        {{0, 15, 10}, {160, 200, 10}},  // the new top edge, above the old one
        {{20, 0, 10}, {360, 50, 10}},   // the old right edge is inside the picture
        {{0, 5, 20}, {160, 75, 20}},    // farther away, nearer the axis's point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.y + c.world.z);
        EXPECT_TRUE(Near(main.WorldToScreenPoint(c.world), c.screen));
        EXPECT_TRUE(Near(main.ScreenToWorldPoint(c.screen), c.world));
    }
}

TEST_F(CameraTest, PictureFollowsTheScreenUnlessFixed) {
    test.world.GetInput().SetScreenSize(1080, 1920);
    EXPECT_EQ(main.PixelWidth(), 1080);
    EXPECT_EQ(main.PixelHeight(), 1920);
    EXPECT_FLOAT_EQ(main.Aspect(), 0.5625f);
    // A fixed size wins over the screen size given above.
    main.SetPixelSize(300, 100);
    EXPECT_FLOAT_EQ(main.Aspect(), 3.0f);
}

TEST_F(CameraTest, BrainShowsTheEnabledCameraOfHighestPriority) {
    VirtualCamera& low = MakeVirtual("low", 10, {1, 0, 0});
    VirtualCamera& high = MakeVirtual("high", 20, {2, 0, 0});
    VirtualCamera& tie = MakeVirtual("tie", 10, {3, 0, 0});
    platform::CameraBrain& brain = test.world.Cameras();

    test.Step();
    EXPECT_EQ(brain.ActiveCamera(), &high);
    EXPECT_TRUE(high.IsLive());
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {2, 0, 0}));

    high.SetEnabled(false);
    test.Step();
    EXPECT_EQ(brain.ActiveCamera(), &tie) << "a tie goes to the camera enabled last";
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {3, 0, 0}));

    // Priority is read again on the step, so a camera that is already enabled can take over
    // without being enabled anew.
    low.priority = 55;
    test.Step();
    EXPECT_EQ(brain.ActiveCamera(), &low);

    // An inactive object rules its camera out just as a disabled component does, which leaves no
    // candidate.
    low.GetObject().SetActive(false);
    tie.SetEnabled(false);
    // A place none of the cameras has, so a brain that still wrote a pose would show up.
    mainObject.GetTransform().SetPosition({9, 9, 9});
    test.Step();
    EXPECT_EQ(brain.ActiveCamera(), nullptr);
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {9, 9, 9})) << "left alone without one";
}

TEST_F(CameraTest, ExtensionsRunAfterEachStageAndMayChangeTheState) {
    VirtualCamera& camera = MakeVirtual("follow", 10, {0, 0, 0});
    auto& target = test.scene().CreateObject("target");
    target.GetTransform().SetPosition({4, 0, 20});
    camera.body = platform::CameraBody::FollowOffset;
    camera.follow = &target.GetTransform();
    // Target (4, 0, 20) plus this offset gives (4, 5, 10); the pin then changes x alone to -1.5.
    camera.followOffset = {0, 5, -10};
    auto& recorder = camera.GetObject().AddComponent<StageRecorder>();
    recorder.pinX = true;
    recorder.pinnedX = -1.5f;

    test.Step();
    // One step calls the extension once per stage, in this order.
    EXPECT_EQ(recorder.stages,
              (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                        CameraStage::Finalize}));
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {-1.5f, 5, 10}));
    EXPECT_TRUE(Near(camera.GetTransform().Position(), {-1.5f, 5, 10}));

    recorder.SetEnabled(false);
    recorder.stages.clear();
    test.Step();
    EXPECT_TRUE(recorder.stages.empty());
    // x is back at 4: the body works the position out afresh from the target, so the earlier pin
    // leaves no trace.
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {4, 5, 10}));
}

TEST_F(CameraTest, ForcedPoseIsKeptRelativeToTheFollowTarget) {
    VirtualCamera& camera = MakeVirtual("room", 10, {0, 0, 0});
    camera.body = platform::CameraBody::FollowOffset;
    auto& room = test.scene().CreateObject("room");
    camera.follow = &room.GetTransform();
    camera.priority = 55;
    const glm::quat pitch = platform::QuatFromEuler({33, 0, 0});
    // The room is at the origin here, so the forced position doubles as the offset from it. Once
    // the room moves 30 along z, the camera is expected at -7.4 + 30 = 22.6.
    camera.ForceCameraPosition({0, 9.9f, -7.4f}, pitch);

    test.Step();
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {0, 9.9f, -7.4f}));
    // Two unit quaternions have a dot product of 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(mainObject.GetTransform().Rotation(), pitch), 1.0f, 1e-5f);

    room.GetTransform().SetPosition({0, 0, 30});
    test.Step();
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {0, 9.9f, 22.6f}));
}

TEST_F(CameraTest, FieldOfViewComesFromTheVirtualCameraOnlyWhenItSetsOne) {
    VirtualCamera& camera = MakeVirtual("lens", 10, {0, 0, 0});
    main.fieldOfView = 47.0f;
    test.Step();
    // A virtual camera that sets no field of view leaves the main camera's own value alone; one
    // that does overwrites it.
    EXPECT_FLOAT_EQ(main.fieldOfView, 47.0f);
    camera.fieldOfView = 30.0f;
    test.Step();
    EXPECT_FLOAT_EQ(main.fieldOfView, 30.0f);
}

TEST_F(CameraTest, ASwitchBlendsOverTheBrainsBlendTime) {
    VirtualCamera& first = MakeVirtual("first", 10, {0, 0, 0});
    // Makes the first camera live before the blend time is set, so the later switch has a pose to
    // start from.
    test.Step();
    EXPECT_EQ(test.world.Cameras().ActiveCamera(), &first);
    test.world.Cameras().blendSeconds = 0.5f;
    VirtualCamera& second = MakeVirtual("second", 20, {10, 0, 0});
    test.Step(15);  // a quarter second
    EXPECT_TRUE(test.world.Cameras().IsBlending());
    // The new camera counts as active from the start of the blend, while the picture is still on
    // its way from x = 0 to x = 10.
    EXPECT_EQ(test.world.Cameras().ActiveCamera(), &second);
    EXPECT_NEAR(mainObject.GetTransform().Position().x, 5.0f, 0.2f);
    test.Step(15);
    EXPECT_FALSE(test.world.Cameras().IsBlending());
    EXPECT_TRUE(Near(mainObject.GetTransform().Position(), {10, 0, 0}));
}

TEST_F(CameraTest, LookAtAimTurnsTowardsTheTarget) {
    VirtualCamera& camera = MakeVirtual("aim", 10, {0, 0, 0});
    auto& target = test.scene().CreateObject("target");
    target.GetTransform().SetPosition({10, 0, 0});
    camera.aim = platform::CameraAim::LookAt;
    camera.lookAt = &target.GetTransform();
    test.Step();
    // Without the aim the camera would look along +z, so facing +x comes from the target's place
    // alone.
    EXPECT_TRUE(Near(mainObject.GetTransform().Forward(), {1, 0, 0}));
}

}  // namespace
