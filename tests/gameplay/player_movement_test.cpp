#include "gameplay/player_movement.h"

#include <string>

#include <gtest/gtest.h>

#include "gameplay_test_support.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace {

using gameplay_test::Finger;
using gameplay_test::InputWorld;

/// A door on the input world's track: limits +-2, drag pad +-3 (so 90 pixels of drag are one
/// world unit), started and moving at `speed`.
class PlayerMovementTest : public ::testing::Test {
protected:
    static constexpr float kPixelsPerUnit = 90.0f;
    static constexpr float kCentreX = InputWorld::kScreenWidth / 2;
    static constexpr float kY = 400.0f;

    void SetUp() override {
        speed = &world.assets.Create<SharedFloat>("playerSpeed", 6.0f);
        limits = &world.assets.Create<ConstFloat>("trackLimits", 2.0f);
        doorObject = &world.test.scene().CreateObject("Door");
        doorRef = *doorObject;
        platform::Scene::BuildScope build(world.test.scene());
        door = &doorObject->AddComponent<PlayerMovement>();
        door->playerSpeed = speed;
        door->trackLimits = limits;
        world.test.scene().CreateObject("Body", &doorObject->GetTransform());
    }
    void TearDown() override {
        if (platform::SceneObject* object = doorRef.Get())
            world.test.scene().DestroyImmediate(*object);
        EXPECT_EQ(InputManager::TouchMovement.Count(), 0u);
        EXPECT_EQ(InputManager::TouchFinished.Count(), 0u);
    }

    void Begin() {
        world.test.Step();  // the door's first frame
        door->BeginMovement();
    }
    glm::vec3 Position() const { return doorObject->GetTransform().Position(); }
    /// Screen x of the finger for a drag of `units` from the centre.
    static glm::vec2 At(float units) { return {kCentreX + units * kPixelsPerUnit, kY}; }

    InputWorld world;
    Finger finger{world.test};
    SharedFloat* speed = nullptr;
    ConstFloat* limits = nullptr;
    platform::SceneObject* doorObject = nullptr;
    platform::Ref<platform::SceneObject> doorRef;
    PlayerMovement* door = nullptr;
};

TEST_F(PlayerMovementTest, TheDoorFollowsTheDragFromWhereItStoodWhenTheFingerWentDown) {
    Begin();
    doorObject->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    // The input polls before the door moves (it was created first), as in the game's scene.
    finger.Down(At(0.0f));
    // A touch that does not move leaves the door where it is.
    EXPECT_FLOAT_EQ(door->TargetHorizontalPosition(), 0.5f);
    EXPECT_FLOAT_EQ(Position().x, 0.5f);
    finger.MoveTo(At(1.0f));
    EXPECT_NEAR(door->TargetHorizontalPosition(), 1.5f, 1e-5f);
    // At 60 frames per second the door lands on the target at its next step.
    EXPECT_NEAR(Position().x, 1.5f, 1e-5f);
    finger.Up(At(1.0f));

    // The next drag starts from the new place, wherever on the screen the finger lands.
    finger.Down(At(-2.0f));
    finger.MoveTo(At(-3.0f));
    EXPECT_NEAR(Position().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

TEST_F(PlayerMovementTest, TheTrackClampsTheDoorNotTheTarget) {
    Begin();
    finger.Down(At(0.0f));
    finger.MoveTo(At(2.5f));
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
    EXPECT_NEAR(door->TargetHorizontalPosition(), 2.5f, 1e-5f);
    // Coming back does nothing until the overshoot is undone.
    finger.MoveTo(At(2.2f));
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
    finger.MoveTo(At(1.5f));
    EXPECT_NEAR(Position().x, 1.5f, 1e-5f);
    finger.MoveTo(At(-9.0f));
    EXPECT_FLOAT_EQ(Position().x, -2.0f);
    finger.Up(At(-9.0f));
    // The next drag starts from the clamped place.
    finger.Down(At(0.0f));
    finger.MoveTo(At(1.0f));
    EXPECT_NEAR(Position().x, -1.0f, 1e-5f);
}

TEST_F(PlayerMovementTest, EachStepLerpsWithTheFactorCappedAtOne) {
    struct Case {
        float frameSeconds;
        float speed;
        float forwardStep;    // speed * dt, at most one unit
        float sidewaysShare;  // of the gap closed: 100 * dt, at most all of it
    };
    const Case cases[] = {
        {1.0f / 60.0f, 6.0f, 0.1f, 1.0f},
        {1.0f / 30.0f, 40.0f, 1.0f, 1.0f},  // 1.33 capped to one unit per frame
        {1.0f / 10.0f, 6.0f, 0.6f, 1.0f},
        {1.0f / 200.0f, 6.0f, 0.03f, 0.5f},
        {1.0f / 60.0f, 0.0f, 0.0f, 1.0f},  // no speed: still steers
        {1.0f / 60.0f, -5.0f, 0.0f, 1.0f},
    };
    Begin();
    finger.Down(At(0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.frameSeconds) + " speed " + std::to_string(c.speed));
        speed->SetValue(c.speed);
        doorObject->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        platform::Touch touch;
        touch.phase = platform::TouchPhase::Moved;
        touch.position = At(1.0f);
        world.test.world.GetInput().InjectTouch(touch);
        world.test.world.Step(c.frameSeconds);
        EXPECT_NEAR(Position().z, 5.0f + c.forwardStep, 1e-4f);
        EXPECT_NEAR(Position().x, c.sidewaysShare, 1e-4f);
        touch.position = At(0.0f);
        world.test.world.GetInput().InjectTouch(touch);
        world.test.Step();
    }
}

TEST_F(PlayerMovementTest, StoppingEndsTheSteeringAndTheAdvance) {
    Begin();
    finger.Down(At(0.0f));
    finger.MoveTo(At(1.0f));
    door->StopMovement();
    const glm::vec3 stopped = Position();
    finger.MoveTo(At(-1.0f));
    world.test.Step(10);
    EXPECT_NEAR(door->TargetHorizontalPosition(), 1.0f, 1e-5f);
    EXPECT_EQ(Position(), stopped);
    EXPECT_FALSE(door->IsMoving());
}

TEST_F(PlayerMovementTest, EveryBeginAddsOneRegistrationAndEveryStopTakesOneAway) {
    Begin();
    door->BeginMovement();
    EXPECT_EQ(InputManager::TouchMovement.Count(), 2u);
    EXPECT_EQ(InputManager::TouchFinished.Count(), 2u);
    finger.Down(At(0.0f));
    finger.MoveTo(At(1.0f));
    EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
    door->StopMovement();
    EXPECT_EQ(InputManager::TouchMovement.Count(), 1u);
    EXPECT_EQ(InputManager::TouchFinished.Count(), 1u);
    door->StopMovement();
    EXPECT_EQ(InputManager::TouchMovement.Count(), 0u);
}

TEST_F(PlayerMovementTest, RestartCentresTheDoorAtTheStartAndTheFirstDragStartsThere) {
    Begin();
    finger.Down(At(0.0f));
    finger.MoveTo(At(1.5f));
    world.test.Step(30);
    door->StopMovement();
    door->HideDoor();
    doorObject->SetActive(false);

    door->Restart();
    EXPECT_TRUE(doorObject->ActiveSelf());
    EXPECT_EQ(Position(), PlayerMovement::kRestartPosition);
    EXPECT_FLOAT_EQ(door->TargetHorizontalPosition(), 0.0f);
    // Without a touch, the restarted door does not drift back to the previous run's side.
    finger.Up(At(1.5f));
    door->BeginMovement();
    world.test.Step();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_GT(Position().z, PlayerMovement::kRestartPosition.z);
    // The first drag after the restart starts from x = 0.
    finger.Down(At(-1.0f));
    finger.MoveTo(At(0.0f));
    EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
}

TEST_F(PlayerMovementTest, HideDoorHidesTheBodyAndKeepsTheRootAndShowDoorBringsItBack) {
    door->HideDoor();
    EXPECT_TRUE(doorObject->ActiveSelf());
    EXPECT_FALSE(doorObject->GetTransform().GetChild(0).GetObject().ActiveSelf());
    door->ShowDoor();
    EXPECT_TRUE(doorObject->GetTransform().GetChild(0).GetObject().ActiveSelf());
}

TEST_F(PlayerMovementTest, TheDoorGlidesIntoTheClubShownAndHidesOnceIn) {
    Begin();
    world.test.Step(30);
    door->StopMovement();
    const glm::vec3 end = Position();
    const platform::SceneObject& body = doorObject->GetTransform().GetChild(0).GetObject();
    door->glideDistance = 6.0f;
    door->glideSeconds = 1.0f;
    door->GlideIntoClub();
    float last = end.z;
    for (int frame = 1; frame < 60; ++frame) {
        world.test.Step();
        EXPECT_TRUE(body.ActiveSelf()) << "frame " << frame;
        EXPECT_GE(Position().z, last) << "frame " << frame;
        last = Position().z;
    }
    EXPECT_GT(last, end.z + 3.0f) << "half way in";
    world.test.Step(2);
    EXPECT_NEAR(Position().z, end.z + 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Position().x, end.x);
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_FALSE(door->IsGliding());
}

TEST_F(PlayerMovementTest, ADestroyedDoorLeavesTheClassWideLists) {
    Begin();
    door->BeginMovement();
    world.test.scene().Destroy(*doorObject);
    finger.Down(At(0.0f));
    EXPECT_EQ(InputManager::TouchMovement.Count(), 0u);
    // Polling after the door went raises into empty lists.
    finger.MoveTo(At(1.0f));
    finger.Up(At(1.0f));
    EXPECT_FALSE(doorRef.IsValid());
}

}  // namespace
