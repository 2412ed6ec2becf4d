#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_input.h"
#include "platform/devices/input.h"

namespace {

// The bridge on a 100 x 200 window drawn at twice the density (a 200 x 400 drawable).
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override { bridge.SetSizes(input, 100, 200, 200, 400); }

    SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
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
    EXPECT_EQ(input.MousePosition(), glm::vec2(20.0f, 300.0f));
    bridge.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 50), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlInput, FingersAreTouchesAndTheMouseMadeUpFromThemIsDropped) {
    bridge.Handle(Finger(SDL_FINGERDOWN, 12345, 0.25f, 0.25f), input);
    bridge.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 25, 50, SDL_TOUCH_MOUSEID), input);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Began);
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
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlInput, OtherEventsAreLeftToTheWindow) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    EXPECT_FALSE(bridge.Handle(event, input));
}

}  // namespace
