/*
 * Drives the InputManager with injected touches or mouse states and checks what it raises on its
 * two class-wide lists. A test builds an InputWorld, calls Listen to record into events, and then
 * sends input; each Finger call also runs one frame, so the recorded moves can be counted frame by
 * frame. The positions can be read from the manager as well, with nobody listening. The lists
 * outlive the world and the fixture, so each test has to leave them empty.
 */
#include "gameplay/input_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay_test_support.h"

namespace {

using gameplay_test::Finger;
using gameplay_test::InputWorld;

/// What reached the two class-wide lists, in order.
struct Event {
    std::string kind;
    // Both positions are in drag-pad units, not pixels; a drag's offset is current minus first. A
    // finish carries no position and leaves these at zero.
    glm::vec2 first{0.0f};
    glm::vec2 current{0.0f};
    float limit = 0.0f;
};

class InputManagerTest : public ::testing::Test {
protected:
    // The fixture's address is the owner in both keys, which lets RemoveAll(this) find the
    // registrations again without keeping handles.
    void Listen() {
        InputManager::TouchMovement.Add(
            [this](glm::vec2 first, glm::vec2 current, float limit) {
                events.push_back({"move", first, current, limit});
            },
            ListenerKey{this, 1});
        InputManager::TouchFinished.Add([this] { events.push_back({"finish"}); },
                                        ListenerKey{this, 2});
    }
    // The callbacks capture this fixture, so one left on a list would be called after the fixture
    // is gone. The counts then prove that nothing else stayed behind either, since the test's own
    // world has already been destroyed here.
    void TearDown() override {
        InputManager::TouchMovement.RemoveAll(this);
        InputManager::TouchFinished.RemoveAll(this);
        EXPECT_EQ(InputManager::TouchMovement.Count(), 0u);
        EXPECT_EQ(InputManager::TouchFinished.Count(), 0u);
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Event& event : events) kinds.push_back(event.kind);
        return kinds;
    }

    std::vector<Event> events;
};

TEST_F(InputManagerTest, ScreenEdgesMapToTheDragPadLimits) {
    InputWorld world(3.0f);
    Listen();
    Finger finger(world.test);
    finger.Down({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(world.input->CurrentTouchPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(world.input->CurrentTouchPosition().y, -1.0f);
    finger.MoveTo({InputWorld::kScreenWidth, InputWorld::kScreenHeight});
    EXPECT_FLOAT_EQ(world.input->CurrentTouchPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(world.input->CurrentTouchPosition().y, 1.0f);
    finger.MoveTo({InputWorld::kScreenWidth / 2, InputWorld::kScreenHeight / 2});
    EXPECT_FLOAT_EQ(world.input->CurrentTouchPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(world.input->CurrentTouchPosition().y, 0.0f);
    // The drag began at the bottom-left corner and keeps that base.
    EXPECT_EQ(world.input->FirstTouchPosition(), glm::vec2(-3.0f, -1.0f));
    ASSERT_FALSE(events.empty());
    // Listeners get the limit with each move, so they need no reference to the asset behind it.
    EXPECT_FLOAT_EQ(events.back().limit, 3.0f);
}

TEST_F(InputManagerTest, DragOffsetScalesWithGainAndLimit) {
    struct Case {
        float limit;
        float gain;
        float pixels;
        float offset;  // pixels * gain * 2 * limit / width
    };
    // For the first row, 90 * 1 * 2 * 3 / 540 = 1; doubling the gain doubles that, and a drag to
    // the left keeps its sign.
    const Case cases[] = {
        {3.0f, 1.0f, 90.0f, 1.0f},
        {3.0f, 2.0f, 90.0f, 2.0f},
        {1.5f, 1.0f, 540.0f, 3.0f},  // a whole screen width is 2 * limit * gain
        {3.0f, 0.5f, -180.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + " gain " + std::to_string(c.gain));
        InputWorld world(c.limit, c.gain);
        Listen();
        Finger finger(world.test);
        finger.Down({200.0f, 300.0f});
        finger.MoveTo({200.0f + c.pixels, 300.0f});
        ASSERT_FALSE(events.empty());
        EXPECT_NEAR(events.back().current.x - events.back().first.x, c.offset, 1e-5f);
        EXPECT_FLOAT_EQ(events.back().limit, c.limit);
        // The next pass calls Listen again, so this pair has to go first or two callbacks would
        // record under the same keys. Clearing events keeps back() from reading an earlier case.
        InputManager::TouchMovement.RemoveAll(this);
        InputManager::TouchFinished.RemoveAll(this);
        events.clear();
    }
}

TEST_F(InputManagerTest, ATouchMovesEveryFrameFromItsFirstToItsLastAndThenFinishes) {
    InputWorld world;
    Listen();
    Finger finger(world.test);
    finger.Down({100.0f, 100.0f});
    // The first frame sees first == current, so an offset starts at zero.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, events[0].current);
    // No event is injected here, yet the resting finger still has to raise a move for this frame.
    finger.Hold();
    finger.MoveTo({190.0f, 100.0f});
    finger.Up({280.0f, 100.0f});
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"move", "move", "move", "move", "finish"}));
    // The frame of the lift still moves, before it finishes.
    EXPECT_NEAR(events[3].current.x - events[3].first.x, 180.0f * world.UnitsPerPixel(), 1e-5f);
    // Nothing more once the finger has gone.
    world.test.Step(3);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(InputManagerTest, ACancelledTouchMovesInItsLastFrameButDoesNotFinish) {
    InputWorld world;
    Listen();
    Finger finger(world.test);
    finger.Down({100.0f, 100.0f});
    finger.Cancel({150.0f, 100.0f});
    // Two idle frames give a late finish the chance to show up; the two moves expected are those
    // of the press and of the cancel itself.
    world.test.Step(2);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"move", "move"}));
}

TEST_F(InputManagerTest, OnlyTheFirstFingerSteers) {
    InputWorld world;
    Listen();
    Finger finger(world.test);
    finger.Down({100.0f, 100.0f});
    platform::Touch second;
    second.fingerId = 1;
    second.phase = platform::TouchPhase::Began;
    second.position = {400.0f, 500.0f};
    world.test.world.GetInput().InjectTouch(second);
    world.test.Step();
    second.phase = platform::TouchPhase::Moved;
    second.position = {500.0f, 600.0f};
    world.test.world.GetInput().InjectTouch(second);
    world.test.Step();
    ASSERT_EQ(world.test.world.GetInput().TouchCount(), 2);
    // The first finger rests at (100, 100) throughout, so each move must repeat that point
    // although the second finger travels to (500, 600).
    for (const Event& event : events) EXPECT_EQ(event.current, events[0].first);
}

TEST_F(InputManagerTest, ASecondFingerLeftAloneStartsANewDragWhereItStands) {
    InputWorld world;
    Listen();
    platform::Input& input = world.test.world.GetInput();
    auto send = [&](int id, platform::TouchPhase phase, glm::vec2 at) {
        platform::Touch touch;
        touch.fingerId = id;
        touch.phase = phase;
        touch.position = at;
        input.InjectTouch(touch);
    };
    // The first finger drags from the left edge; a second lands on the right.
    send(0, platform::TouchPhase::Began, {0.0f, 480.0f});
    world.test.Step();
    send(1, platform::TouchPhase::Began, {500.0f, 480.0f});
    world.test.Step();
    // The first lifts: the second becomes the first finger and must not read as a drag of
    // almost the whole screen.
    send(0, platform::TouchPhase::Ended, {0.0f, 480.0f});
    world.test.Step();
    // One frame carries the lift; this one is the first in which the second finger is alone and
    // takes over index 0.
    world.test.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    ASSERT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(events.back().first, events.back().current);
    // It drags on from there.
    send(1, platform::TouchPhase::Moved, {545.0f - 5.0f, 480.0f});
    world.test.Step();
    // From 500 to 540 is 40 pixels, worth 40 * 6 / 540 = 0.44 units. A base kept from the lifted
    // finger at x = 0 would give 6 instead.
    EXPECT_NEAR(events.back().current.x - events.back().first.x, 40.0f * world.UnitsPerPixel(),
                1e-5f);
}

TEST_F(InputManagerTest, AResizedScreenKeepsADragAcrossItWorthTheSame) {
    InputWorld world;
    Listen();
    Finger finger(world.test);
    // The world was set up 540 wide. At 1080 a pixel is worth 6 / 1080, so the full width still
    // comes to 6; with the old width it would come to 12.
    world.test.world.GetInput().SetScreenSize(1080, 960);
    finger.Down({0.0f, 480.0f});
    finger.MoveTo({1080.0f, 480.0f});
    EXPECT_NEAR(events.back().current.x - events.back().first.x, 6.0f, 1e-5f);
}

TEST_F(InputManagerTest, PollingTracksTheDragWithNobodyListening) {
    InputWorld world;
    Finger finger(world.test);
    finger.Down({0.0f, 480.0f});
    finger.MoveTo({270.0f, 480.0f});
    // Listen is not called in this test: the base and the current point must be kept up even when
    // both lists are empty.
    EXPECT_EQ(world.input->FirstTouchPosition(), glm::vec2(-3.0f, 0.0f));
    EXPECT_EQ(world.input->CurrentTouchPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(InputManagerTest, InTheEditorAPressMovesTwiceAndTheReleaseFinishes) {
    InputWorld world(3.0f, 1.0f, /*editor=*/true);
    Listen();
    platform::Input& input = world.test.world.GetInput();
    input.InjectMouse({270.0f, 480.0f}, true);
    world.test.Step();
    // The press frame raises the same move twice, so a listener has to tolerate a repeated first
    // and current.
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"move", "move"}));
    EXPECT_EQ(events[0].first, events[1].first);
    EXPECT_EQ(events[0].current, events[1].current);
    input.InjectMouse({360.0f, 480.0f}, true);
    world.test.Step();
    input.InjectMouse({360.0f, 480.0f}, false);
    world.test.Step();
    // The held frame adds a single move and the release frame only a finish, unlike a lifted
    // touch, which moves once more before finishing.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"move", "move", "move", "finish"}));
    // Index 2 is the held frame: 360 - 270 = 90 pixels, and 90 * 6 / 540 = 1.
    EXPECT_NEAR(events[2].current.x - events[2].first.x, 1.0f, 1e-5f);
}

}  // namespace
