/*
 * Feeds handmade SDL events to the input bridge and the window's event pump and checks what the
 * game gets to see. In the bridge tests, Handle takes in an event and BeginFrame turns it into the
 * state of the new frame, so state is read only after BeginFrame. The pump tests go through SDL's
 * global event queue with a hidden window, then look at the steering axis and count the handler
 * calls. Keys stay held from one batch of events to the next, so the order of the steps matters
 * there.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_event_pump.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/devices/input.h"

namespace {

// The bridge on a 100 x 200 window drawn at twice the density (a 200 x 400 drawable).
class SdlInput : public ::testing::Test {
protected:
    // The window size comes first, then the drawable size. Both must be known before an event
    // arrives, since positions are scaled by their ratio.
    void SetUp() override { bridge.SetSizes(input, 100, 200, 200, 400); }

    // The braces zero the fields not set here. The default for which stands for an ordinary mouse,
    // while SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a finger.
    SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // Unlike mouse events, finger events carry their position as fractions of the window, from 0
    // to 1 and counted from the top-left.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    platform::Input input;
    platform::sdl::SdlInputBridge bridge;
};

TEST_F(SdlInput, TheMouseIsInDrawablePixelsFromTheBottomLeft) {
    EXPECT_EQ(input.ScreenWidth(), 200);
    EXPECT_EQ(input.ScreenHeight(), 400);
    EXPECT_EQ(bridge.DrawablePerWindowPixel(), glm::vec2(2.0f, 2.0f));
    EXPECT_TRUE(bridge.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 50), input));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // x is 10 * 2 = 20. y is 50 * 2 = 100 from the top, which is 400 - 100 = 300 from the bottom.
    EXPECT_EQ(input.MousePosition(), glm::vec2(20.0f, 300.0f));
    bridge.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 50), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlInput, FingersAreTouchesAndTheMouseMadeUpFromThemIsDropped) {
    bridge.Handle(Finger(SDL_FINGERDOWN, 12345, 0.25f, 0.25f), input);
    // This is the same point as the finger's, now in window pixels: 0.25 * 100 = 25 and 0.25 * 200
    // = 50. Letting it through would press button 0 a second time.
    bridge.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 25, 50, SDL_TOUCH_MOUSEID), input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Began);
    // 0.25 * 200 = 50 across, and 400 - 0.25 * 400 = 300 from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(50.0f, 300.0f));
    // Button 0 is held by the finger, not by a second, made-up press.
    EXPECT_TRUE(input.GetMouseButton(0));

    bridge.Handle(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.25f), input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position.x, 100.0f);

    bridge.Handle(Finger(SDL_FINGERUP, 12345, 0.5f, 0.25f), input);
    bridge.Handle(MouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID), input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Ended);
    // A lifted finger is still reported for one frame, as Ended. Only the following frame drops
    // the touch, and button 0 is free by then as well.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlInput, OtherEventsAreLeftToTheWindow) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // The return value tells the caller whether the bridge used the event, so false leaves it for
    // others to handle.
    EXPECT_FALSE(bridge.Handle(event, input));
}

}  // namespace

namespace {

// Fills in both the scancode and the keycode, so the event is complete whichever of the two the
// receiver reads. A nonzero repeat marks the automatic repetition of a held key.
SDL_Event Key(Uint32 type, SDL_Scancode code, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// The window's event pump on a hidden window: the steering keys are one axis, Escape asks for
// the pause menu once a press, closing asks to quit, and a key let go elsewhere does not stay
// held.
TEST(SdlEventPump, KeysSteerPauseAndQuit) {
    std::string error;
    auto window = platform::sdl::SdlWindow::Create(
        platform::sdl::WindowOptions::HiddenRenderTarget(64, 64), error);
    ASSERT_TRUE(window) << error;
    platform::Input input;
    platform::sdl::SdlInputBridge bridge;
    // Declared after the window, bridge and input it is built on, so it is destroyed before them.
    platform::sdl::SdlEventPump pump(*window, bridge, input);
    int pauses = 0, quits = 0;
    platform::sdl::WindowEventHandlers handlers;
    handlers.quit = [&] { ++quits; };
    // Handlers that this test does not count get empty bodies, so the pump can still call them.
    handlers.resized = [] {};
    handlers.screenLost = [](bool) {};
    handlers.pausePressed = [&] { ++pauses; };
    auto send = [&](const std::vector<SDL_Event>& events) {
        // Gathers what the system has pending into the queue first, so that the flush removes it
        // too and it cannot turn up among the test's events.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
        // The loop copies each event because SDL_PushEvent takes a pointer to a non-const event.
        // SDL then stores its own copy in the queue.
        for (SDL_Event event : events) SDL_PushEvent(&event);
        pump.Pump(handlers);
    };

    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        float axis;
    };
    // The cases build on each other and must keep their order. Right alone gives 1, adding A
    // cancels it to 0, letting go of right leaves A with -1, and swapping A for D gives 1 again.
    const std::vector<Case> cases = {
        {"right arrow", {Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT)}, 1.0f},
        {"and A: both held", {Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a)}, 0.0f},
        {"right let go", {Key(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT)}, -1.0f},
        {"A let go, D held",
         {Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a), Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d)},
         1.0f},
    };
    for (const Case& c : cases) {
        send(c.events);
        EXPECT_EQ(pump.SteeringAxis(), c.axis) << c.name;
    }
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // D is still held from the last case, so the axis can only fall from 1 to 0 because the focus
    // loss releases it; no key-up is sent.
    send({focusLost});
    EXPECT_EQ(pump.SteeringAxis(), 0.0f) << "keys are let go with the focus";

    // Both presses arrive in one batch and differ only in the repeat mark.
    send({Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
          Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, /*repeat=*/1)});
    EXPECT_EQ(pauses, 1) << "a held key does not press again";
    EXPECT_EQ(quits, 0) << "Escape no longer quits";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send({quit});
    EXPECT_EQ(quits, 1);
}

// A game controller steers with its left stick (past the dead zone, in proportion) and its
// d-pad, and its Start button is the pause key; SDL's virtual controller stands in for one.
TEST(SdlEventPump, AControllerSteersWithStickAndPadAndPausesWithStart) {
    std::string error;
    auto window = platform::sdl::SdlWindow::Create(
        platform::sdl::WindowOptions::HiddenRenderTarget(64, 64), error);
    ASSERT_TRUE(window) << error;
    platform::Input input;
    platform::sdl::SdlInputBridge bridge;
    platform::sdl::SdlEventPump pump(*window, bridge, input);
    int pauses = 0;
    platform::sdl::WindowEventHandlers handlers;
    handlers.quit = [] {};
    handlers.resized = [] {};
    handlers.screenLost = [](bool) {};
    handlers.pausePressed = [&] { ++pauses; };

    // The test's hidden window never has the focus, without which SDL drops a controller's input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative index means that SDL could not create the device here, which says nothing about
    // the pump, so the test is skipped rather than failed.
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    // The test needs a handle of its own to move the stick and press the buttons.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // SDL_JoystickUpdate turns the values set on the virtual device into events, and the pump then
    // reads them. Without the update first, a new setting would not reach the pump.
    auto settle = [&] {
        SDL_JoystickUpdate();
        pump.Pump(handlers);
    };
    settle();  // the controller arrives

    struct Case {
        const char* name;
        Sint16 leftX;
        bool padLeft, padRight;
        // The dead zone is a quarter of the travel, and the rest is stretched back to the full
        // range so that steering starts from 0 at its edge. 6000 / 32767 is about 0.18 and gives
        // 0; 16384 / 32767 is about 0.5 and gives (0.5 - 0.25) / 0.75, about 0.33.
        float axis;
    };
    // clang-format off
    const Case cases[] = {
        {"at rest",                   0,      false, false,  0.0f},
        {"leaning inside dead zone",  6000,   false, false,  0.0f},
        {"stick half right",          16384,  false, false,  (16384.0f / 32767.0f - 0.25f) / 0.75f},
        {"stick full right",          32767,  false, false,  1.0f},
        {"stick full left",          -32767,  false, false, -1.0f},
        {"d-pad left",                0,      true,  false, -1.0f},
        {"d-pad right",               0,      false, true,   1.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case writes the stick and both pad buttons, so nothing carries over from the case
        // before, unlike with the keys above.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, c.leftX);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, c.padLeft);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, c.padRight);
        settle();
        EXPECT_NEAR(pump.SteeringAxis(), c.axis, 1e-4f) << c.name;
    }
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    settle();
    // The pad's right button is still down from the last case, and only the Start press may count
    // as a pause.
    EXPECT_EQ(pauses, 1);
    // The handle is closed before its device is detached, and the hint is put back so that later
    // tests in this process get SDL's usual behaviour.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
