/*
 * Tests how the level controller prepares a loaded level and how it leaves one. StartLevel reads
 * the current level from a shared variable, hands its track to the placer, builds its room, aims
 * the camera, publishes the coolness total and reveals the screen. The next-level and reload
 * requests cover the screen first, wait a short real-time delay and then raise their signal. The
 * fixture holds the real components, and signal logs count what the controller raises.
 */
#include "game_flow/level_controller.h"

#include <gtest/gtest.h>

#include "effects/fade_camera.h"
#include "flow_test_support.h"
#include "gameplay/door_detection.h"
#include "level_content/level_data.h"
#include "level_content/level_saved_data.h"
#include "level_content/room.h"
#include "level_content/track_placer.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace {

// Length of one test step, used to turn frame counts into seconds and to express tolerances.
constexpr float kFrame = 1.0f / 60.0f;

/// A persistent scene with the controller's references, and a loaded level whose record and
/// room template the tests shape.
struct LevelControllerTest : ::testing::Test {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    SharedObject currentLevel;
    // Starts at 12 so that a test can tell an untouched total from a published 0.
    SharedInt totalCoolness{12};
    Signal showTutorial, reloadLevel, nextLevel;
    flow_test::SignalLog reloads, nexts;
    LevelSavedData track;
    ConstFloat fadeDuration{1.0f};

    platform::SceneObject& roomParent = scene.CreateObject("RoomParent");
    SharedInt score;
    DoorDetection& door = MakeDoor();
    platform::VirtualCamera& roomCamera =
        scene.CreateObject("RoomCamera").AddComponent<platform::VirtualCamera>();
    TrackPlacer& placer = MakePlacer();
    FadeCamera& fader = MakeFader();
    // Must stay the last of these members. MakeController uses the room parent, door, camera and
    // placer references, which are bound in declaration order.
    LevelController& controller = MakeController();

    DoorDetection& MakeDoor() {
        auto& detection = scene.CreateObject("Door").AddComponent<DoorDetection>();
        detection.coolness = &score;
        detection.totalCoolness = &totalCoolness;
        return detection;
    }
    TrackPlacer& MakePlacer() { return scene.CreateObject("Track").AddComponent<TrackPlacer>(); }
    FadeCamera& MakeFader() {
        // Stays open until the function returns, so the tag, the Camera and the fade duration are
        // all set when it closes.
        platform::Scene::BuildScope scope(scene);
        platform::SceneObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();
        FadeCamera& f = camera.AddComponent<FadeCamera>();
        f.fadeDuration = &fadeDuration;
        return f;
    }
    // Wires the controller but does not hand it the fader; the controller has to find that one
    // itself.
    LevelController& MakeController() {
        LevelController& c = scene.CreateObject("LevelController").AddComponent<LevelController>();
        c.trackPlacer = placer;
        c.roomParent = roomParent.GetTransform();
        c.instantiatedObject = &currentLevel;
        c.door = door;
        c.followCamera = roomCamera;
        c.totalCoolness = &totalCoolness;
        c.showTutorial = &showTutorial;
        c.reloadLevel = &reloadLevel;
        c.nextLevel = &nextLevel;
        reloads.Listen(reloadLevel);
        nexts.Listen(nextLevel);
        return c;
    }
    /// Loads a level instance whose room template is a root with a Room and one place.
    platform::SceneObject& LoadLevel() {
        // The callback fills an instance of the template: it gets the new root and creates the
        // place as a child in that root's own scene.
        platform::TemplateRef room =
            platform::MakeTemplate("TestRoom", [](platform::SceneObject& root) {
                Room& r = root.AddComponent<Room>();
                auto& place = root.GetScene().CreateObject("Place", &root.GetTransform());
                r.placeholders.emplace_back(place.GetTransform());
            });
        platform::SceneObject& level = scene.CreateObject("Level 1");
        LevelData& data = level.AddComponent<LevelData>();
        // Points at the fixture's record, so a test can still change the record after LoadLevel
        // and before StartLevel.
        data.trackSavedData = &track;
        data.roomPrefab = room;
        currentLevel.SetValue(level);
        return level;
    }
    /// Seconds from now until `log` counts `count`, or -1 within `limit` seconds.
    float SecondsUntil(const flow_test::SignalLog& log, int count, float limit = 3.0f) {
        // Checks after each step, so the shortest answer is one frame. The default limit of 3 s is
        // 180 frames, and the -1 on a timeout fails the callers' greater-than-zero checks.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
            test.Step();
            if (log.count >= count) return static_cast<float>(frame) * kFrame;
        }
        return -1.0f;
    }
};

TEST_F(LevelControllerTest, StartLevelSetsTheLevelUp) {
    LoadLevel();
    track.totalCoolness = 0;  // only lame items: the total is still published
    std::vector<int> published;
    // Records each change, so the test can see that 0 was published once and not merely that the
    // final value is 0.
    totalCoolness.AddChangeListener([&](const int& value) { published.push_back(value); });
    // Moves the parent away from the origin, so that a room placed relative to it would be
    // noticed.
    roomParent.GetTransform().SetPosition({30.0f, 2.0f, -10.0f});
    test.Step();
    // The screen starts covered from the previous level's transition.
    fader.FadeOut(0.0f);
    test.Step();
    // An opacity of 0 is a fully covered screen and 1 a fully visible one.
    ASSERT_EQ(fader.Opacity(), 0.0f);

    controller.StartLevel();

    EXPECT_EQ(placer.trackData, &track);
    ASSERT_EQ(roomParent.GetTransform().ChildCount(), 1);
    platform::Transform& room = roomParent.GetTransform().GetChild(0);
    EXPECT_NE(room.GetObject().GetComponent<Room>(), nullptr);
    EXPECT_EQ(room.Position(), glm::vec3(0.0f)) << "at the origin wherever the parent is";
    EXPECT_EQ(door.OnCharacterEnterDoor.Count(), 1u) << "the room listens to the door";

    EXPECT_EQ(roomCamera.follow.Get(), &room);
    EXPECT_EQ(roomCamera.priority, 55);
    // The room sits at the origin, so this position is also the camera's offset from the room.
    testing_support::ExpectNear(roomCamera.GetTransform().Position(), {0.0f, 9.9f, -7.4f}, 1e-5f);
    const glm::quat pitchedDown = platform::QuatFromEuler({33.0f, 0.0f, 0.0f});
    testing_support::ExpectSameRotation(roomCamera.GetTransform().Rotation(), pitchedDown);
    // A pitch of 33 degrees turns the forward axis to about (0, -0.54, 0.84): still ahead, but
    // downwards.
    EXPECT_GT((roomCamera.GetTransform().Rotation() * glm::vec3(0, 0, 1)).z, 0.0f);
    EXPECT_LT((roomCamera.GetTransform().Rotation() * glm::vec3(0, 0, 1)).y, 0.0f) << "looks down";

    EXPECT_EQ(published, std::vector<int>{0});
    EXPECT_EQ(totalCoolness.Value(), 0);

    test.Step(60);
    EXPECT_NEAR(fader.Opacity(), 0.5f, 0.02f) << "revealed over 2 seconds";
    // Makes 122 frames in all, just past the 120 frames of the 2 s reveal.
    test.Step(62);
    EXPECT_EQ(fader.Opacity(), 1.0f);

    // The room moves with its parent from now on, keeping the offset StartLevel left.
    roomParent.GetTransform().SetPosition({30.0f, 2.0f, 5.0f});
    // The parent moved from z = -10 to z = 5, so the room moves 15 from the origin; x and y did
    // not change.
    EXPECT_EQ(room.Position(), glm::vec3(0.0f, 0.0f, 15.0f));
}

TEST_F(LevelControllerTest, CallNextLevelCoversThenRaisesOnceAfterTheRealTimeDelay) {
    test.Step();
    controller.CallNextLevel();
    EXPECT_TRUE(controller.IsInTransition());
    const float raisedAfter = SecondsUntil(nexts, 1);
    // The 0.6 s are a 0.5 s cover fade and the 0.1 s delay, or 36 frames. Half a frame less allows
    // for rounding, and three frames more for the handover between the steps.
    EXPECT_GE(raisedAfter, 0.6f - 0.5f * kFrame);
    EXPECT_LE(raisedAfter, 0.6f + 3.0f * kFrame);
    EXPECT_EQ(fader.Opacity(), 0.0f) << "the screen stays covered for the next level";
    test.Step(120);
    EXPECT_EQ(nexts.count, 1);
    EXPECT_EQ(reloads.count, 0);
    EXPECT_FALSE(controller.IsInTransition());
}

TEST_F(LevelControllerTest, RequestsDuringATransitionAreIgnoredAndLaterOnesRunAgain) {
    test.Step();
    controller.CallNextLevel();
    // Ten of about 36 frames, so both requests below arrive during the cover fade.
    test.Step(10);
    controller.CallNextLevel();  // a second tap on the panel
    controller.CallReload();     // the pause menu's restart
    test.Step(60);
    EXPECT_EQ(nexts.count, 1);
    EXPECT_EQ(reloads.count, 0);

    // With the first transition over, a new request is accepted.
    controller.CallReload();
    EXPECT_GT(SecondsUntil(reloads, 1), 0.0f);
    EXPECT_EQ(nexts.count, 1);
}

TEST_F(LevelControllerTest, ThePauseHoldsTheFadeButNotTheDelayAfterIt) {
    test.Step();
    controller.CallReload();
    test.world.SetTimeScale(0.0f);
    // One second is longer than the whole transition takes at normal speed, so a fade on real time
    // would have raised the signal by now.
    test.Step(60);
    EXPECT_EQ(reloads.count, 0) << "the cover fade runs on game time";
    test.world.SetTimeScale(1.0f);
    while (fader.Opacity() > 0.0f) test.Step();
    // Pauses again right after the fade has ended, which leaves only the delay to run.
    test.world.SetTimeScale(0.0f);
    EXPECT_GT(SecondsUntil(reloads, 1), 0.0f) << "the 0.1 s delay runs on real time";
}

TEST_F(LevelControllerTest, WithoutAFaderTheRequestStillGoesOut) {
    // Destroys the whole camera object, so `fader` must not be used after this line.
    scene.DestroyImmediate(fader.GetObject());
    test.Step();
    controller.CallNextLevel();
    const float raisedAfter = SecondsUntil(nexts, 1);
    // Without a fade only the 0.1 s delay is left: 6 frames, give or take two.
    EXPECT_NEAR(raisedAfter, 0.1f, 2.0f * kFrame);
}

TEST_F(LevelControllerTest, ShowTutorialRaisesItsSignal) {
    flow_test::SignalLog tutorials;
    tutorials.Listen(showTutorial);
    controller.ShowTutorial();
    EXPECT_EQ(tutorials.count, 1);
}

TEST_F(LevelControllerTest, ALevelWithoutLevelDataIsReportedAndNothingIsSetUp) {
    currentLevel.SetValue(scene.CreateObject("Broken level"));
    platform::log::Capture log;
    controller.StartLevel();
    EXPECT_EQ(log.Count(platform::log::Level::Error, "LevelData"), 1);
    EXPECT_EQ(roomParent.GetTransform().ChildCount(), 0);
    // Still the initial 12, so the controller gave up before publishing a total.
    EXPECT_EQ(totalCoolness.Value(), 12);
}

}  // namespace
