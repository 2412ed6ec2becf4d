/*
 * Drains SDL's event queue and passes each event down a chain, where the first taker ends its
 * journey: the overlay, the pointer filter, the input bridge, then the pump's own switch. Window,
 * pause and quit events become handler calls at once. Steering is different: key events only set
 * the held flags, and SteeringAxis combines these with the controllers' current state when asked.
 * The pump owns the controllers it opens.
 */
#include "platform/backends/sdl/sdl_event_pump.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/backends/sdl/debug_overlay.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_window.h"

namespace platform::sdl {
namespace {

// The stick's rest: a worn stick leans this far without being touched.
constexpr float kStickDeadZone = 0.25f;

// Maps the stick to -1..1 with the rest zone taken out. The remaining travel is stretched, so the
// value grows from 0 at the zone's edge instead of jumping: a lean of 0.625 gives (0.625 - 0.25) /
// 0.75 = 0.5.
float StickAxis(SDL_GameController* controller) {
    const float raw =
        static_cast<float>(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)) /
        32767.0f;
    const float magnitude = std::abs(raw);
    if (magnitude <= kStickDeadZone) return 0.0f;
    // SDL's axis reaches -32768, slightly past -1 after the division, hence the upper bound;
    // copysign puts the direction back.
    return std::copysign(std::min(1.0f, (magnitude - kStickDeadZone) / (1.0f - kStickDeadZone)),
                         raw);
}

}  // namespace

SdlEventPump::SdlEventPump(SdlWindow& window, SdlInputBridge& bridge, Input& input)
    : window_(window), bridge_(bridge), input_(input) {
    // Controllers already plugged in arrive as "added" events on the first pump.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlEventPump::~SdlEventPump() {
    // Controllers are closed while their subsystem still runs, and the subsystem is left only if
    // it was started here.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::Pump(const WindowEventHandlers& handlers) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, handlers);
}

void SdlEventPump::Handle(const SDL_Event& event, const WindowEventHandlers& handlers) {
    if (overlay_ && overlay_->HandleEvent(event)) return;
    if (ignorePointer_ && IsPointerEvent(event)) return;
    // An event the bridge takes goes no further, so a key it uses neither steers nor pauses.
    if (bridge_.Handle(event, input_)) return;
    switch (event.type) {
        case SDL_QUIT:
            handlers.quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, handlers);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
            HandleController(event, handlers);
            break;
        // Going to the background counts as losing the screen, like losing the focus or being
        // minimised below.
        case SDL_APP_WILLENTERBACKGROUND:
            handlers.screenLost(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            handlers.screenLost(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    handlers.resized();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys let go elsewhere never come back up here.
                    leftHeld_ = rightHeld_ = false;
                    // Minimising can bring both events, so the handler may get true twice in a
                    // row.
                    handlers.screenLost(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    handlers.screenLost(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleKey(const SDL_Event& event, const WindowEventHandlers& handlers) {
    const bool down = event.type == SDL_KEYDOWN;
    // Steering goes by scancode, the key's place on the keyboard, so A and D stay side by side on
    // other layouts. The shortcuts below go by the key's meaning instead.
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            leftHeld_ = down;
            return;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            rightHeld_ = down;
            return;
        default:
            break;
    }
    // Only a fresh press counts from here on; a held F11 would otherwise keep toggling fullscreen.
    if (!down || event.key.repeat) return;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_ESCAPE) {
        handlers.pausePressed();
    } else if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)) {
        window_.ToggleFullscreen();
    }
}

void SdlEventPump::HandleController(const SDL_Event& event, const WindowEventHandlers& handlers) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added controller `which` is a device index; for a removed one it is an instance
        // id, hence the different lookup below.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers_.push_back(controller);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto it = std::find(controllers_.begin(), controllers_.end(), gone);
        // A controller that was never opened gives null, which is not in the list, so nothing is
        // closed.
        if (it != controllers_.end()) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
        }
    } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        handlers.pausePressed();
    }
}

// Adds up all sources and clamps the sum, so opposite directions cancel: the right key with a
// stick at -0.5 gives 0.5, and right on both key and pad gives 1, not 2.
float SdlEventPump::SteeringAxis() const {
    float axis = (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f);
    for (SDL_GameController* controller : controllers_) {
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) axis -= 1.0f;
        if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) axis += 1.0f;
        axis += StickAxis(controller);
    }
    return std::clamp(axis, -1.0f, 1.0f);
}

}  // namespace platform::sdl
