/*
 * Covers the two ends of a run: putting the persistent scene parts back for a new run, and the
 * result cards that lead on to it. The first fixture wires a door, room rig, end camera and crowd
 * to a reset component; its test plays a run to its end, calls the reset once, and checks the
 * state both at once and after many more frames. The second wires two panels to a game manager and
 * watches which signal closing them raises.
 */
#include "game_flow/level_reset.h"

#include <gtest/gtest.h>

#include "flow_test_support.h"
#include "game_flow/game_manager.h"
#include "game_flow/result_panels.h"
#include "gameplay/camera_follow.h"
#include "gameplay/camera_rig.h"
#include "gameplay/crowd_controller.h"
#include "gameplay/door_detection.h"
#include "gameplay/end_camera_switch.h"
#include "gameplay/player_movement.h"
#include "level_content/room_follow.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"
#include "shared/asset.h"
#include "support/test_world.h"

namespace {

using platform::SceneObject;

// The persistent parts a new run needs put back, wired as the composition wires them.
class LevelResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& scene = test.scene();
        // Everything is created and wired while this scope is open, so no part is left half wired
        // when it closes at the end of the method.
        platform::Scene::BuildScope build(scene);
        SceneObject& doorObject = scene.CreateObject("Door");
        door = &doorObject.AddComponent<PlayerMovement>();
        door->playerSpeed = &speed;
        door->trackLimits = &limits;
        doorFrame = &scene.CreateObject("DoorFrame", &doorObject.GetTransform());
        opening = &scene.CreateObject("Opening", &doorObject.GetTransform())
                       .AddComponent<DoorDetection>();
        // The opening and the crowd share the same two score variables, so the value the test sets
        // later is seen by both.
        opening->coolness = &coolness;
        opening->totalCoolness = &total;
        rig = &scene.CreateObject("RoomParent").AddComponent<RoomFollow>();
        rig->playerTargetVehicle = doorObject;

        SceneObject& endCameraObject = scene.CreateObject("EndCamera");
        endCamera = &endCameraObject.AddComponent<platform::VirtualCamera>();
        endCamera->body = platform::CameraBody::None;
        // The follow and the switch sit on the camera's own object, so the follow's transform is
        // also the camera's pose.
        follow = &endCameraObject.AddComponent<CameraFollow>();
        follow->targetObject = doorObject;
        cameraSwitch = &endCameraObject.AddComponent<EndCameraSwitch>();
        cameraSwitch->endCamera = *endCamera;
        // A blend time other than zero lets the test tell the end view's blend from the cut that
        // the reset asks for.
        cameraSwitch->blendSeconds = 0.8f;

        SceneObject& crowdObject = scene.CreateObject("Crowd");
        crowd = &crowdObject.AddComponent<CrowdController>();
        crowd->winFilterPercentage = &threshold;
        crowd->coolness = &coolness;
        crowd->totalCoolness = &total;
        member = &scene.CreateObject("Member", &crowdObject.GetTransform());
        crowd->crowdAnimators.emplace_back(member->AddComponent<platform::Animator>());

        reset = &scene.CreateObject("LevelController").AddComponent<LevelReset>();
        // The reset reaches the other parts only through these six references, so a part added to
        // the reset needs its own line here.
        reset->roomRig = *rig;
        reset->door = *door;
        reset->doorOpening = *opening;
        reset->endCameraFollow = *follow;
        reset->endCamera = *cameraSwitch;
        reset->crowd = *crowd;
    }

    testing_support::TestWorld test;
    SharedFloat speed{6.0f};
    ConstFloat limits{2.2f};
    // The test scores 9 of the total of 10, a share of 0.9, which lies well above this 0.7.
    ConstFloat threshold{0.7f};
    SharedInt coolness;
    SharedInt total{10};
    PlayerMovement* door = nullptr;
    RoomFollow* rig = nullptr;
    SceneObject* doorFrame = nullptr;
    DoorDetection* opening = nullptr;
    platform::VirtualCamera* endCamera = nullptr;
    CameraFollow* follow = nullptr;
    EndCameraSwitch* cameraSwitch = nullptr;
    CrowdController* crowd = nullptr;
    SceneObject* member = nullptr;
    LevelReset* reset = nullptr;
};

TEST_F(LevelResetTest, AnEndedRunIsPutBackForTheNextOne) {
    // The end camera's pose on its first frame is the one it goes back to.
    const glm::vec3 cameraStart = follow->GetTransform().Position();
    test.Step();
    // A run that went down the track and ended: the door gliding into the club, the rig left
    // at the club, the end camera blending in, the crowd cheering.
    door->BeginMovement();
    test.Step(60);
    // The score is set before the crowd reacts to it further down; the order matters because the
    // reaction works from the value it finds.
    coolness.SetValue(9);
    door->StopMovement();
    cameraSwitch->TakeOver();
    follow->LerpCameraToPosition();
    rig->StopFollowing();
    door->GlideIntoClub();
    crowd->ReactToRunScore();
    test.Step(10);
    // These assertions prove that the run really left its starting state. Without them the checks
    // after the reset could pass on parts that had never changed, and a failure here stops the
    // test before it misleads.
    ASSERT_GT(door->GetTransform().Position().z, PlayerMovement::kRestartPosition.z);
    ASSERT_TRUE(door->IsGliding());
    ASSERT_EQ(endCamera->priority, camera_rig::kEndCameraPriority);
    ASSERT_FLOAT_EQ(test.world.Cameras().blendSeconds, 0.8f);
    ASSERT_TRUE(member->ActiveSelf());

    reset->ResetForNewRun();
    // No frame is stepped between the reset and these checks, so the reset has to do its work
    // within the call.
    EXPECT_EQ(door->GetTransform().Position(), PlayerMovement::kRestartPosition);
    EXPECT_FALSE(door->IsMoving());
    EXPECT_TRUE(doorFrame->ActiveSelf());
    // The score variable outlives the run, so the 9 set above would carry over into the next one
    // if it were not cleared.
    EXPECT_EQ(coolness.Value(), 0);
    EXPECT_EQ(endCamera->priority, camera_rig::kEndCameraRestingPriority);
    EXPECT_TRUE(follow->IsFollowing());
    // The comparison is exact: the camera returns to the very position read before the first
    // frame, not to one near it.
    EXPECT_EQ(follow->GetTransform().Position(), cameraStart);
    EXPECT_TRUE(member->ActiveSelf()) << "the crowd stays in the club for the next run";
    // The next level's view comes in cut, not blended from the end view.
    EXPECT_FLOAT_EQ(test.world.Cameras().blendSeconds, 0.0f);
    // The glide stopped with the restart: the new door stays at the start, shown, and the rig
    // trails it again.
    test.Step(120);
    // A glide that had outlived the restart would have had 120 frames to carry the door away,
    // which the check made right after the reset could not show.
    EXPECT_FALSE(door->IsGliding());
    EXPECT_EQ(door->GetTransform().Position(), PlayerMovement::kRestartPosition);
    EXPECT_TRUE(doorFrame->ActiveSelf());
    // The rig had been told to stop following, so finding it exactly its follow distance behind
    // the door shows that following was switched back on.
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().z,
                    PlayerMovement::kRestartPosition.z - rig->zFollowDistance);
}

class ResultPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& scene = test.scene();
        platform::Scene::BuildScope build(scene);
        win = &scene.CreateObject("WinPanel");
        lose = &scene.CreateObject("LosePanel");
        // Both cards start hidden, so a visible one can only have been shown by the panels
        // component.
        win->SetActive(false);
        lose->SetActive(false);
        auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
        // The manager and the test share this flag; the test sets it to match the card it shows,
        // as the end of a run would.
        manager.gameState = &won;
        manager.RequestNextLevel = &next;
        manager.RequestReloadLevel = &reload;
        panels = &scene.CreateObject("HUD").AddComponent<ResultPanels>();
        panels->winPanel = *win;
        panels->losePanel = *lose;
        panels->gameManager = manager;
        nextLog.Listen(next);
        reloadLog.Listen(reload);
    }

    testing_support::TestWorld test;
    SharedBool won;
    Signal next;
    Signal reload;
    flow_test::SignalLog nextLog;
    flow_test::SignalLog reloadLog;
    SceneObject* win = nullptr;
    SceneObject* lose = nullptr;
    ResultPanels* panels = nullptr;
};

TEST_F(ResultPanelsTest, EachCardShowsAloneAndClosingAsksForWhatTheOutcomeCallsFor) {
    won.SetValue(true);
    panels->ShowWin();
    EXPECT_TRUE(win->ActiveSelf());
    EXPECT_FALSE(lose->ActiveSelf());
    // Closing hides the card and raises the request in the same call, since no frame is stepped
    // before the checks.
    panels->Close();
    EXPECT_FALSE(win->ActiveSelf());
    EXPECT_EQ(nextLog.count, 1);
    EXPECT_EQ(reloadLog.count, 0);

    // The same fixture goes on, so the log counts add up over both halves: the one next request
    // from the win must stay at one while the reload count rises from 0 to 1.
    won.SetValue(false);
    panels->ShowLose();
    EXPECT_TRUE(lose->ActiveSelf());
    EXPECT_FALSE(win->ActiveSelf());
    panels->Close();
    EXPECT_FALSE(lose->ActiveSelf());
    EXPECT_EQ(reloadLog.count, 1);
    EXPECT_EQ(nextLog.count, 1);
}

}  // namespace
