/*
 * Translates SDL mouse and finger events into calls on the input service. SetSizes has to run
 * first and again after a size change, because mouse positions are multiplied by the scale it
 * stores and finger positions by the screen size it gives to the input service. Both kinds then
 * pass through FromTopLeft. SDL's finger ids are mapped to small slot numbers, each held from
 * finger down to finger up.
 */
#include "platform/backends/sdl/sdl_input.h"

#include <SDL2/SDL.h>

#include "platform/devices/input.h"

namespace platform::sdl {
namespace {

// SDL numbers the left, middle and right buttons 1, 2, 3; the engine 0 (primary), 2, 1.
int EngineButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Any other button gives -1, which Handle swallows without telling the input service.
            return -1;
    }
}

}  // namespace

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

bool IsKeyboardEvent(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

void SdlInputBridge::SetSizes(Input& input, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight) {
    // A window 540 wide with a drawable 1080 wide gives 2. A window size of zero falls back to 1
    // rather than dividing by zero.
    scale_.x = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    scale_.y = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    input.SetScreenSize(drawableWidth, drawableHeight);
}

// Looks for the finger among the used slots first, so a finger already known keeps its number.
// Only then, and only if `allocate` is set, does it take the lowest free slot: with slots 0 and 1
// held, lifting the finger in 0 gives 0 to the next one. Returns -1 for an unknown finger, or when
// all ten slots are taken.
int SdlInputBridge::FingerSlot(std::int64_t finger, bool allocate) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    return -1;
}

bool SdlInputBridge::Handle(const SDL_Event& event, Input& input) {
    auto toScreen = [&](float x, float y) { return input.FromTopLeft(glm::vec2{x, y} * scale_); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = EngineButton(event.button.button);
            if (button < 0) return true;
            input.InjectMouse(
                toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                event.type == SDL_MOUSEBUTTONDOWN, button);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Motion is reported as button 0 with the left button's present state, so a drag stays
            // pressed, while moving with only the right button held reports button 0 as up.
            input.InjectMouse(
                toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                (event.motion.state & SDL_BUTTON_LMASK) != 0, 0);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const bool up = event.type == SDL_FINGERUP;
            // Only a finger going down may take a slot. Motion or lifting of a finger that never
            // got one yields -1 and is dropped.
            const int slot = FingerSlot(event.tfinger.fingerId, down);
            if (slot < 0) return true;
            // No scale_ is needed for the position, as the screen size is already in drawable
            // pixels: 0.5 of a 1080 wide screen is 540.
            Touch touch;
            touch.fingerId = slot;
            touch.phase = down ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
            // Finger positions are fractions of the window.
            touch.position =
                input.FromTopLeft({event.tfinger.x * static_cast<float>(input.ScreenWidth()),
                                   event.tfinger.y * static_cast<float>(input.ScreenHeight())});
            input.InjectTouch(touch);
            // The slot stays taken until the lift has been sent; from here on a new finger may
            // reuse its number.
            if (up) fingerUsed_[static_cast<std::size_t>(slot)] = false;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform::sdl
