/*
 * Exercises the tutorial from the first overlay to the stops along the track. A tap after showing
 * ends the overlay; a stop halts the door by writing the shared speed, swaps the coolness bar for
 * a text, and sends a hand to the next character, then undoes all of it when its time is up. The
 * scene tests call the stop's trigger handler directly and count frames of a sixtieth of a second,
 * so the frame numbers decide which phase an expectation sees. One test goes through the physics
 * step instead, and the last has a spawner build the stops from level data.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "gameplay/tutorial_controller.h"
#include "gameplay/tutorial_hand_controller.h"
#include "gameplay/tutorial_stop.h"
#include "gameplay/tutorial_stop_spawner.h"
#include "gameplay/ui_screen_from_world_target.h"
#include "level_content/level_data.h"
#include "platform/core/scene.h"
#include "platform/devices/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"
#include "support/test_world.h"
#include "ui/pause_behaviour.h"

namespace {

// Press and release are separated by a frame, because both injected before one Step would leave no
// frame in which the button is seen held. The point (100, 100) lies inside the 200 x 200 corner
// picture used below.
void Tap(testing_support::TestWorld& test) {
    test.world.GetInput().InjectMouse({100.0f, 100.0f}, true);
    test.Step();
    test.world.GetInput().InjectMouse({100.0f, 100.0f}, false);
    test.Step();
}

TEST(TutorialControllerTest, OnlyTheFirstTapAfterShowingHidesTheOverlay) {
    testing_support::TestWorld test;
    Signal show;
    Signal hide;
    int shown = 0;
    int hidden = 0;
    show.AddListener([&] { ++shown; });
    hide.AddListener([&] { ++hidden; });
    auto& controller = test.scene().CreateObject("Tutorial").AddComponent<TutorialController>();
    controller.showTutorialEvent = &show;
    controller.hideTutorialEvent = &hide;
    test.Step();

    // Nothing has been shown yet, so this tap must not raise the hide signal.
    Tap(test);
    EXPECT_EQ(hidden, 0);

    controller.ShowTutorial();
    // The signal is raised inside ShowTutorial itself; no frame has run since the call.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(controller.WaitingUserInput());
    test.Step(30);  // holding still is no tap
    EXPECT_EQ(hidden, 0);
    Tap(test);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(controller.WaitingUserInput());
    Tap(test);
    EXPECT_EQ(hidden, 1);
}

TEST(TutorialControllerTest, ATapThatTheInterfaceTakesOrAnotherTutorialTextEndsTheWaitRightly) {
    // Under the tap in the corner: a button keeps it, a plain picture (the coolness bar's) does
    // not, nor does a picture inside a button that is switched off.
    struct Under {
        const char* name;
        bool button;
        bool buttonEnabled;
        bool keepsTheTap;
    };
    for (const Under under :
         {Under{"a pause button", true, true, true}, Under{"a plain picture", false, false, false},
          Under{"a switched-off button", true, false, false}}) {
        SCOPED_TRACE(under.name);
        testing_support::TestWorld test;
        Signal show;
        Signal hide;
        int hidden = 0;
        hide.AddListener([&] { ++hidden; });
        auto& canvasObject = test.scene().CreateObject("HUD");
        canvasObject.AddComponent<platform::Canvas>();
        canvasObject.AddComponent<platform::RectTransform>();
        auto& cornerObject = test.scene().CreateObject("Corner", &canvasObject.GetTransform());
        auto& rect = cornerObject.AddComponent<platform::RectTransform>();
        // Anchors and pivot at zero pin the picture to the canvas corner, so it covers 0 to 200 on
        // both axes and the tap at (100, 100) lands in its middle.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = {200.0f, 200.0f};
        cornerObject.AddComponent<platform::Image>();
        if (under.button)
            cornerObject.AddComponent<platform::Button>().SetEnabled(under.buttonEnabled);
        auto& controller = test.scene().CreateObject("Tutorial").AddComponent<TutorialController>();
        controller.showTutorialEvent = &show;
        controller.hideTutorialEvent = &hide;
        test.Step();

        controller.ShowTutorial();
        Tap(test);  // in the corner
        EXPECT_EQ(hidden, under.keepsTheTap ? 0 : 1);
        EXPECT_EQ(controller.WaitingUserInput(), under.keepsTheTap);
        // With the picture gone the same point is free. In the button case this second tap is the
        // one that hides the overlay; in the other two the first already did, and this one must
        // add nothing. Either way the count is 1.
        cornerObject.SetActive(false);
        Tap(test);  // on the track
        EXPECT_EQ(hidden, 1);

        // A tutorial stop's text takes over: the overlay goes, once.
        controller.ShowTutorial();
        // The first call ends the wait and raises the signal, taking the count from 1 to 2; the
        // second finds nothing to hide.
        controller.HideTutorial();
        controller.HideTutorial();
        EXPECT_EQ(hidden, 2);
        EXPECT_FALSE(controller.WaitingUserInput());
    }
}

/// A canvas covering the screen at scale factor 2, the main camera at the origin looking down
/// the track, and the hand on the canvas.
class TutorialSceneTest : public ::testing::Test {
protected:
    // Assets outlive the scene, as the asset registry does in the game.
    SharedFloat stopTime{1.0f};
    SharedFloat doorSpeed{5.0f};
    testing_support::TestWorld test;
    // The members below build the scene in order of declaration, and later ones use earlier ones:
    // MakeCamera needs this reference, and the hand needs the canvas object as its parent.
    // Reordering them would read references that are not bound yet.
    platform::Scene& scene = test.scene();

    platform::SceneObject& cameraObject = MakeCamera();
    platform::Camera& camera = *cameraObject.GetComponent<platform::Camera>();
    platform::SceneObject& canvasObject = scene.CreateObject("HUD");
    platform::Canvas& canvas = canvasObject.AddComponent<platform::Canvas>();
    platform::SceneObject& handObject = scene.CreateObject("Hand", &canvasObject.GetTransform());
    platform::RectTransform& handRect = handObject.AddComponent<platform::RectTransform>();
    platform::Image& handImage = handObject.AddComponent<platform::Image>();
    UIScreenFromWorldTarget& positioner = handObject.AddComponent<UIScreenFromWorldTarget>();
    TutorialHandController& hand = handObject.AddComponent<TutorialHandController>();

    platform::SceneObject& characters = scene.CreateObject("Characters");
    platform::SceneObject& first = scene.CreateObject("First", &characters.GetTransform());
    platform::SceneObject& second = scene.CreateObject("Second", &characters.GetTransform());

    platform::SceneObject& bar = scene.CreateObject("CoolnessBar");
    platform::SceneObject& textObject = scene.CreateObject("TutorialText");
    platform::TextLabel& text = textObject.AddComponent<platform::TextLabel>();

    platform::SceneObject& stopObject = scene.CreateObject("TutorialStop");
    TutorialStop& stop = stopObject.AddComponent<TutorialStop>();
    platform::SceneObject& door = scene.CreateObject("Door");
    platform::BoxCollider& doorCollider = door.AddComponent<platform::BoxCollider>();

    platform::SceneObject& MakeCamera() {
        auto& object = scene.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.AddComponent<platform::Camera>();
        return object;
    }

    // Puts the scene in its resting state: text and hand transparent, the door at speed 5, and
    // characters 8 and 12 units down the track. The closing Step gives the components their first
    // frame before a test triggers anything.
    void SetUp() override {
        canvasObject.AddComponent<platform::RectTransform>();
        canvas.scaleFactor = 2.0f;
        handImage.SetOpacity(0.0f);
        hand.uiScreen = positioner;
        hand.characterParent = characters.GetTransform();
        hand.door = door.GetTransform();
        first.GetTransform().SetPosition({1.0f, 0.5f, 8.0f});
        second.GetTransform().SetPosition({-1.0f, 0.5f, 12.0f});
        first.SetTag("Character");
        second.SetTag("Character");

        text.SetOpacity(0.0f);
        stop.stopTime = &stopTime;
        stop.coolnessBar = bar.GetTransform();
        stop.textHolder = text;
        stop.text = "Move the door!";
        stop.playerMovementSpeed = &doorSpeed;
        stop.handController = hand;
        door.SetTag("Player");
        test.Step();
    }

    // Only x is read; 1 is the bar at full size and 0 the bar shrunk away.
    float BarScale() const { return bar.GetTransform().LocalScale().x; }
    /// The centre of the hand on the screen, in pixels.
    glm::vec2 HandOnScreen() const { return handRect.ScreenRect().Center(); }
};

TEST_F(TutorialSceneTest, TheHandSitsExactlyOverItsTargetAndAddsTheScreenOffsetInCanvasUnits) {
    positioner.SetTargetObject(first);
    test.Step();
    const glm::vec3 projected = camera.WorldToScreenPoint(first.GetTransform().Position());
    EXPECT_NEAR(HandOnScreen().x, projected.x, 1e-3f);
    EXPECT_NEAR(HandOnScreen().y, projected.y, 1e-3f);

    // The world offset is added before the projection, the screen offset after it. The latter is
    // in canvas units, so at scale factor 2 the offset (10, -5) moves the hand by (20, -10)
    // pixels.
    positioner.screenOffset = {10.0f, -5.0f, 0.0f};
    positioner.worldOffset = {0.0f, 1.0f, 0.0f};
    test.Step();
    const glm::vec3 raised =
        camera.WorldToScreenPoint(first.GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_NEAR(HandOnScreen().x, raised.x + 20.0f, 1e-3f);
    EXPECT_NEAR(HandOnScreen().y, raised.y - 10.0f, 1e-3f);
}

TEST_F(TutorialSceneTest, WithoutATargetTheHandStaysWhereItIs) {
    // An arbitrary place away from zero, so a positioner that reset the hand without a target
    // would be noticed.
    handRect.anchoredPosition = {3.0f, 4.0f};
    test.Step();
    EXPECT_EQ(handRect.anchoredPosition, glm::vec2(3.0f, 4.0f));
}

TEST_F(TutorialSceneTest, TheStopHaltsTheDoorShowsTheTutorialAndGivesEverythingBack) {
    stop.OnTriggerEntered(doorCollider);
    // Speed, text and hand target change within the trigger call; the bar and the fades need
    // frames, and 20 of them are enough to finish.
    EXPECT_EQ(doorSpeed.Value(), 0.0f);
    EXPECT_EQ(text.text, "Move the door!");
    EXPECT_EQ(positioner.target.Get(), &first.GetTransform());
    test.Step(20);
    EXPECT_EQ(BarScale(), 0.0f);
    EXPECT_EQ(text.Opacity(), 1.0f);
    EXPECT_EQ(handImage.Opacity(), 1.0f);

    doorSpeed.SetValue(2.0f);  // someone else's write during the stop is overwritten
    test.Step(45);             // 65 frames: past the 1 s stop
    EXPECT_EQ(doorSpeed.Value(), 5.0f);
    EXPECT_FALSE(stop.IsStopping());
    // The speed returns at the end of the stop, but the bar, text and hand take further frames to
    // go back.
    test.Step(20);
    EXPECT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(text.Opacity(), 0.0f);
    EXPECT_EQ(handImage.Opacity(), 0.0f);
}

TEST_F(TutorialSceneTest, PauseHoldsGameTimeTweensWhileTheStopsRealTimeDelayRunsOn) {
    auto& pause = scene.CreateObject("Pause").AddComponent<PauseBehaviour>();
    // A probe for game time: its wait of 0.5 s is 30 running frames, so it shows whether the pause
    // really holds the clock that the tweens use.
    struct Waiter : platform::Component {
        bool done = false;
        platform::Routine Wait() {
            co_await platform::WaitSeconds{0.5f};
            done = true;
        }
    };
    auto& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>();

    stop.OnTriggerEntered(doorCollider);
    waiter.StartRoutine(waiter.Wait());
    pause.SetPauseState(true);
    // 40 frames would be enough for the shrink, the fade and the waiter if game time ran. All
    // three stand still, while the door is already halted because that happened in the trigger
    // call.
    test.Step(40);
    EXPECT_EQ(BarScale(), 1.0f);  // the shrink waits for game time
    EXPECT_EQ(text.Opacity(), 0.0f);
    EXPECT_FALSE(waiter.done);
    EXPECT_EQ(doorSpeed.Value(), 0.0f);
    test.Step(25);  // 65 frames of real time: the stop is over although the game is paused
    EXPECT_EQ(doorSpeed.Value(), 5.0f);
    EXPECT_FALSE(waiter.done);

    pause.SetPauseState(false);
    // Once game time runs again the waiter ends after its 30 frames. The stop is already over, so
    // the bar and the text must settle in their resting state and not in the tutorial's.
    test.Step(40);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(text.Opacity(), 0.0f);
}

TEST_F(TutorialSceneTest, TheStopAnnouncesItsBeginningOnce) {
    Signal began;
    int count = 0;
    began.AddListener([&] { ++count; });
    stop.onStopBegan = &began;
    stop.OnTriggerEntered(doorCollider);
    stop.OnTriggerEntered(doorCollider);  // again while halted
    EXPECT_EQ(count, 1);
    // Runs past the 1 s stop while the local signal, to which the stop still points, is alive.
    test.Step(90);
}

TEST_F(TutorialSceneTest, AColliderThatIsNotTheDoorPassesWithoutEffect) {
    auto& character = scene.CreateObject("Character");
    // The door carries the tag Player; this collider's object carries Character, and the speed,
    // the stop's state and the text must all stay as SetUp left them.
    character.SetTag("Character");
    stop.OnTriggerEntered(character.AddComponent<platform::BoxCollider>());
    EXPECT_EQ(doorSpeed.Value(), 5.0f);
    EXPECT_FALSE(stop.IsStopping());
    EXPECT_EQ(text.text, "");
}

TEST_F(TutorialSceneTest, EnteringAgainDuringTheStopKeepsTheDoorsOwnSpeed) {
    stop.OnTriggerEntered(doorCollider);
    test.Step(10);
    // The shared speed is already 0 here. Saving it again as the speed to give back would leave
    // the door standing for good; the 5 saved at the first entry must survive. The frames add up
    // to 70, past the 60 of the stop.
    stop.OnTriggerEntered(doorCollider);
    test.Step(60);
    EXPECT_EQ(doorSpeed.Value(), 5.0f);

    stop.OnTriggerEntered(doorCollider);  // a later pass stops again
    EXPECT_EQ(doorSpeed.Value(), 0.0f);
}

TEST_F(TutorialSceneTest, ALevelDestroyedDuringTheStopStillGivesTheDoorItsSpeedBack) {
    stop.OnTriggerEntered(doorCollider);
    test.Step(20);
    // Frame 20 is well inside the 60-frame stop, with the bar at 0 and the text fully shown, so
    // the destroyed stop has everything still to give back.
    scene.Destroy(stopObject);
    test.Step();
    EXPECT_EQ(doorSpeed.Value(), 5.0f);
    // The bar and the text are back after a single frame, without a tween. The hand is an object
    // of its own that outlives the stop, so it may take the 20 frames below to fade.
    EXPECT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(text.Opacity(), 0.0f);
    test.Step(20);
    EXPECT_EQ(handImage.Opacity(), 0.0f);
}

TEST_F(TutorialSceneTest, TheDoorsColliderEntersThroughThePhysicsStep) {
    auto& trigger = stopObject.AddComponent<platform::BoxCollider>();
    trigger.isTrigger = true;
    // The box is 1 deep around z = 5, so the door at z = 0 is clear of it in the first step and at
    // its centre in the second.
    trigger.size = {6.0f, 3.0f, 1.0f};
    stopObject.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    door.AddComponent<platform::Rigidbody>().isKinematic = true;
    door.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    test.Step();
    EXPECT_EQ(doorSpeed.Value(), 5.0f);
    door.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    test.Step();
    EXPECT_EQ(doorSpeed.Value(), 0.0f);
}

TEST_F(TutorialSceneTest, TheHandPointsAtTheNearestCharacterAheadOfTheDoor) {
    // A prop nearer than any character, and a character out of play, are passed over.
    auto& prop = scene.CreateObject("Prop", &characters.GetTransform());
    prop.SetTag("Prop");
    prop.GetTransform().SetPosition({0.0f, 0.5f, 10.5f});
    auto& gone = scene.CreateObject("Gone", &characters.GetTransform());
    gone.SetTag("Character");
    gone.GetTransform().SetPosition({0.0f, 0.5f, 10.2f});
    gone.SetActive(false);
    const struct {
        float doorZ;
        const platform::SceneObject* target;
    } cases[] = {{0.0f, &first}, {8.0f, &second}, {10.0f, &second}, {12.5f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doorZ);
        door.GetTransform().SetPosition({0.0f, 0.0f, c.doorZ});
        const platform::Transform* chosen = hand.NextCharacter();
        EXPECT_EQ(chosen, c.target ? &c.target->GetTransform() : nullptr);
    }
}

TEST_F(TutorialSceneTest, AHandWithNothingToPointAtStaysHidden) {
    // Immediate destruction empties the parent before SetHandPosition searches it in the same
    // frame.
    scene.DestroyImmediate(first);
    scene.DestroyImmediate(second);
    hand.SetHandPosition();
    test.Step(30);
    EXPECT_EQ(handImage.Opacity(), 0.0f);
    EXPECT_FALSE(positioner.target.IsValid());
}

TEST_F(TutorialSceneTest, TheSpawnerGivesALevelOneWorkingStopPerRecordAndOpensTheTutorial) {
    SharedObject currentLevel;
    Signal showTutorial;
    int shown = 0;
    showTutorial.AddListener([&] { ++shown; });
    auto& spawner = scene.CreateObject("Tutorial").AddComponent<TutorialStopSpawner>();
    spawner.currentLevelObject = &currentLevel;
    spawner.stopTime = &stopTime;
    spawner.playerSpeed = &doorSpeed;
    spawner.coolnessBar = bar.GetTransform();
    spawner.textHolder = text;
    spawner.handController = hand;
    spawner.showTutorial = &showTutorial;

    // No level, then a level without stops: nothing placed, no overlay.
    spawner.SpawnStopsOfCurrentLevel();
    auto& plain = scene.CreateObject("level_0");
    plain.AddComponent<LevelData>();
    currentLevel.SetValue(plain);
    spawner.SpawnStopsOfCurrentLevel();
    EXPECT_EQ(plain.GetTransform().ChildCount(), 0);
    EXPECT_EQ(shown, 0);

    auto& tutorial = scene.CreateObject("level_1");
    tutorial.AddComponent<LevelData>().tutorialStops = {{6.0f, "Drag!"}, {14.0f, "Again!"}};
    currentLevel.SetValue(tutorial);
    spawner.SpawnStopsOfCurrentLevel();
    // Two records open the overlay once, not once per stop.
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(tutorial.GetTransform().ChildCount(), 2);
    // The stops become children of the level in the order of the records, so child 1 belongs to
    // the record at z = 14. The count is asserted first because this index relies on it.
    auto* secondStop = tutorial.GetTransform().GetChild(1).GetObject().GetComponent<TutorialStop>();
    ASSERT_NE(secondStop, nullptr);
    EXPECT_EQ(secondStop->GetTransform().Position().z, 14.0f);
    EXPECT_EQ(secondStop->text, "Again!");
    const auto* trigger = secondStop->GetObject().GetComponent<platform::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // Gives the new stops their first frame. The trigger call after it shows that the spawner
    // passed on the shared speed and the text label, since both change.
    test.Step();
    secondStop->OnTriggerEntered(doorCollider);
    EXPECT_EQ(doorSpeed.Value(), 0.0f);
    EXPECT_EQ(text.text, "Again!");
}

}  // namespace
