/*
 * Feeds raw touch and mouse events into Input and checks the state a frame sees. Injected events
 * wait in Input until BeginFrame turns them into touches, phases and button edges, so each test
 * alternates injecting with BeginFrame, and the world does the same when it is stepped. The first
 * touch also drives the pointer position and button 0. The last test puts SteeringDrag in front,
 * which turns a steering value into touch events of one finger.
 */
#include "platform/devices/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/devices/steering_drag.h"
#include "support/test_world.h"

namespace {

using platform::Input;
using platform::Touch;
using platform::TouchPhase;

// The input as a component saw it during its update.
struct InputProbe : platform::Component {
    // One entry is added per update, so the position in the vector is the frame number since the
    // last clear.
    std::vector<int> touchCounts;
    std::vector<bool> presses;
    void OnUpdate() override {
        const Input& input = GetWorld().GetInput();
        touchCounts.push_back(input.TouchCount());
        presses.push_back(input.GetMouseButtonDown(0));
    }
};

// The three answers for button 0 in one frame. A press sets both down and held, while a release
// sets up with held already false.
struct PointerState {
    bool down, held, up;
};

PointerState Pointer(const Input& input) {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}

// The trace carries the name of the moment, because the same three comparisons run several times
// within a test.
void ExpectPointer(const Input& input, PointerState expected, const char* when) {
    SCOPED_TRACE(when);
    const PointerState actual = Pointer(input);
    EXPECT_EQ(actual.down, expected.down);
    EXPECT_EQ(actual.held, expected.held);
    EXPECT_EQ(actual.up, expected.up);
}

// Walks one finger through its whole life, one BeginFrame per stage. An ended touch stays listed
// for the frame that reports the end and is gone in the next.
TEST(InputTest, TouchGoesThroughItsPhasesAndDrivesThePrimaryButton) {
    Input input;
    input.InjectTouch({TouchPhase::Began, {10, 20}, 0});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 20));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    ExpectPointer(input, {true, true, false}, "began");

    input.BeginFrame();  // no news: the finger rests
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    ExpectPointer(input, {false, true, false}, "stationary");

    // Two moves within a frame collapse into one Moved touch at the latest position, so (40, 25)
    // is not seen.
    input.InjectTouch({TouchPhase::Moved, {40, 25}, 0});
    input.InjectTouch({TouchPhase::Moved, {50, 30}, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(50, 30));

    input.InjectTouch({TouchPhase::Ended, {55, 30}, 0});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(55, 30));
    ExpectPointer(input, {false, false, true}, "ended");

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    ExpectPointer(input, {false, false, false}, "after");
}

// A press and release that arrive together must not cancel out. The first frame takes the press
// and the move, so it reports Began at (6, 5); the end is held back for the next frame with its
// own position (7, 5).
TEST(InputTest, ATapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    Input input;
    input.InjectTouch({TouchPhase::Began, {5, 5}, 3});
    input.InjectTouch({TouchPhase::Moved, {6, 5}, 3});
    input.InjectTouch({TouchPhase::Ended, {7, 5}, 3});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(6, 5));
    ExpectPointer(input, {true, true, false}, "press");
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(7, 5));
    ExpectPointer(input, {false, false, true}, "release");
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// A cancelled touch keeps its own phase but acts on the pointer like a normal end: one frame with
// the button up, then nothing.
TEST(InputTest, CancelledTouchReleasesAndLeaves) {
    Input input;
    input.InjectTouch({TouchPhase::Began, {1, 1}, 0});
    input.BeginFrame();
    input.InjectTouch({TouchPhase::Canceled, {1, 1}, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    ExpectPointer(input, {false, false, true}, "cancelled");
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, FirstTouchIsTheOldestFingerStillDown) {
    Input input;
    input.InjectTouch({TouchPhase::Began, {1, 1}, 0});
    input.InjectTouch({TouchPhase::Began, {9, 9}, 1});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // Finger 0 is still listed in the frame of its end and keeps index 0. Finger 1 moves up to
    // index 0 one frame later, so code that follows a finger must go by fingerId, not by index.
    input.InjectTouch({TouchPhase::Ended, {1, 1}, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButton(0)) << "the second finger still holds the pointer";
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

// An end without a beginning is dropped, since there is nothing to release. A move without a
// beginning starts a touch, so the finger is reported as Began and not as Moved.
TEST(InputTest, EventsOfUnknownFingersAreHandledSafely) {
    Input input;
    input.InjectTouch({TouchPhase::Ended, {1, 1}, 7});  // never began
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    input.InjectTouch({TouchPhase::Moved, {2, 2}, 7});  // began outside the window
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

// Mouse events carry the button state and not its changes, so the edges come from comparing with
// the state before: two events with the button held give one press and then a drag.
TEST(InputTest, MouseEdgesAndAQuickClick) {
    Input input;
    input.InjectMouse({100, 200}, true);
    input.BeginFrame();
    ExpectPointer(input, {true, true, false}, "press");
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));
    input.InjectMouse({120, 200}, true);
    input.BeginFrame();
    ExpectPointer(input, {false, true, false}, "drag");
    EXPECT_EQ(input.MousePosition(), glm::vec2(120, 200));
    input.InjectMouse({120, 200}, false);
    input.BeginFrame();
    ExpectPointer(input, {false, false, true}, "release");

    // Down and up between two frames: a press in one frame, the release in the next.
    input.InjectMouse({5, 5}, true);
    // Both events arrive before one BeginFrame. Keeping just the last state would lose the click
    // altogether.
    input.InjectMouse({5, 5}, false);
    input.BeginFrame();
    ExpectPointer(input, {true, true, false}, "quick press");
    input.BeginFrame();
    ExpectPointer(input, {false, false, true}, "quick release");
    // Other button numbers, a negative one included, must simply answer false.
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(-1));
}

TEST(InputTest, ScreenOriginIsBottomLeft) {
    Input input;
    input.SetScreenSize(540, 960);
    EXPECT_EQ(input.FromTopLeft({0, 0}), glm::vec2(0, 960));
    // The vertical axis is flipped against the screen height: 960 - 900 = 60, while x stays 30.
    EXPECT_EQ(input.FromTopLeft({30, 900}), glm::vec2(30, 60));
    input.SetScreenSize(0, -5);  // a minimised window never gives a zero size
    EXPECT_EQ(input.ScreenWidth(), 1);
    EXPECT_EQ(input.ScreenHeight(), 1);
}

// Input is taken over once per step before components update, so every component in a frame sees
// the same state. An event injected between steps belongs to the next one.
TEST(InputTest, FrameInputIsFixedBeforeUpdatesAndLaterInjectionsWait) {
    testing_support::TestWorld test;
    auto& probe = test.scene().CreateObject("probe").AddComponent<InputProbe>();
    // This frame gets the new component started; what the probe recorded in it is cleared so that
    // the lists begin with the first injected event.
    test.Step();  // OnStart frame
    probe.touchCounts.clear();
    probe.presses.clear();

    test.world.GetInput().InjectTouch({TouchPhase::Began, {1, 1}, 0});
    test.Step();
    test.world.GetInput().InjectTouch({TouchPhase::Ended, {1, 1}, 0});
    // The first of the two steps still lists the touch, now as ended, and the second has none.
    // Together with the step before this gives the counts 1, 1, 0.
    test.Step(2);
    EXPECT_EQ(probe.touchCounts, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(probe.presses, (std::vector<bool>{true, false, false}));
}

}  // namespace

namespace {

// The steering drag on a 200 x 100 screen: down at the edge it leaves, sliding at its rate,
// held at the other edge, lifted when let go or turned back, as one finger of its own.
TEST(SteeringDrag, HeldKeysDragOneFingerAcrossTheScreenAndLetGoLiftsIt) {
    platform::Input input;
    input.SetScreenSize(200, 100);
    platform::SteeringDrag drag;
    // Each call starts a new input frame before it returns the touch, so it must be called once
    // per expected frame. The empty Touch keeps a failed count from indexing into nothing.
    auto finger = [&] {
        input.BeginFrame();
        EXPECT_EQ(input.TouchCount(), 1);
        return input.TouchCount() ? input.GetTouch(0) : platform::Touch{};
    };

    drag.Update(input, 0.0f, 0.1f);  // nothing held, nothing down
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    drag.Update(input, 1.0f, 0.1f);
    platform::Touch touch = finger();
    EXPECT_EQ(touch.phase, platform::TouchPhase::Began);
    EXPECT_EQ(touch.position, glm::vec2(0.0f, 50.0f));
    EXPECT_EQ(touch.fingerId, platform::SteeringDrag::kFingerId);

    // The distance in pixels that full steering covers in 0.1 s on the 200 pixel wide screen.
    const float perTenth = platform::SteeringDrag::kWidthsPerSecond * 200.0f * 0.1f;
    drag.Update(input, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(finger().position.x, perTenth);
    // The 5 s are cut to 0.1 s and the half steering value halves the distance, so the finger goes
    // from 1 to 1.5 times perTenth.
    drag.Update(input, 0.5f, 5.0f);  // a stalled frame moves no more than a tenth of a second
    EXPECT_FLOAT_EQ(finger().position.x, perTenth * 1.5f);
    // All 40 updates fall into one input frame, so their moves arrive as a single Moved touch,
    // stopped at the screen width instead of running past it.
    for (int i = 0; i < 40; ++i) drag.Update(input, 1.0f, 0.1f);
    touch = finger();
    EXPECT_EQ(touch.position.x, 200.0f) << "held at the right edge";
    EXPECT_EQ(touch.phase, platform::TouchPhase::Moved);

    // Lifting and pressing again take two updates, so the game sees the old drag end before the
    // opposite one begins.
    drag.Update(input, -1.0f, 0.1f);  // turned back: lifted, then down at the right edge
    EXPECT_EQ(finger().phase, platform::TouchPhase::Ended);
    drag.Update(input, -1.0f, 0.1f);
    touch = finger();
    EXPECT_EQ(touch.phase, platform::TouchPhase::Began);
    EXPECT_EQ(touch.position, glm::vec2(200.0f, 50.0f));

    // A steering value of zero lifts the finger, and the drag then counts as up, ready for a new
    // start at an edge.
    drag.Update(input, 0.0f, 0.1f);
    EXPECT_EQ(finger().phase, platform::TouchPhase::Ended);
    EXPECT_FALSE(drag.IsDown());
}

}  // namespace
