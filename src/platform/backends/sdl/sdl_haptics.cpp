/*
 * Plays haptics on the rumble motors of a single game controller. Create opens controllers in
 * index order and keeps the first that can rumble; the object then owns that controller and one
 * start of SDL's game controller part, and the destructor gives both back. Pulse reads its motor
 * strengths from a fixed table, Buzz computes them from intensity and sharpness, and both go
 * through Strength to reach SDL's 16-bit range.
 */
#include "platform/backends/sdl/sdl_haptics.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

namespace platform::sdl {
namespace {

struct Rumble {
    float low;
    float high;
    Uint32 milliseconds;
};

// Heavier kinds lean on the low-frequency motor, sharper ones on the high one.
Rumble RumbleOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.0f, 0.25f, 20};
        case HapticKind::Success:
            return {0.3f, 0.6f, 120};
        case HapticKind::Warning:
            return {0.5f, 0.4f, 150};
        case HapticKind::Failure:
            return {0.7f, 0.3f, 250};
        case HapticKind::LightImpact:
            return {0.15f, 0.35f, 40};
        case HapticKind::MediumImpact:
            return {0.4f, 0.4f, 60};
        case HapticKind::HeavyImpact:
            return {0.8f, 0.5f, 90};
        case HapticKind::RigidImpact:
            return {0.3f, 0.9f, 40};
        case HapticKind::SoftImpact:
            return {0.35f, 0.1f, 70};
        case HapticKind::None:
            return {0.0f, 0.0f, 0};
    }
    return {0.0f, 0.0f, 0};
}

// Clamping first keeps the result within 0 to 65535, so the cast cannot wrap: 0.25 gives 16384,
// and 1.2 gives 65535.
Uint16 Strength(float value) {
    return static_cast<Uint16>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

std::unique_ptr<SdlHapticsBackend> SdlHapticsBackend::Create() {
    // SDL counts the starts of each part, so a success here needs exactly one quit: at the end of
    // this function when no controller rumbles, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller))
            return std::unique_ptr<SdlHapticsBackend>(new SdlHapticsBackend(controller));
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

SdlHapticsBackend::~SdlHapticsBackend() {
    SDL_GameControllerRumble(controller_, 0, 0, 0);
    SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHapticsBackend::Pulse(HapticKind kind) {
    const Rumble rumble = RumbleOf(kind);
    // None ends here without a call to SDL, so a rumble already running goes on.
    if (rumble.milliseconds == 0) return;
    SDL_GameControllerRumble(controller_, Strength(rumble.low), Strength(rumble.high),
                             rumble.milliseconds);
}

void SdlHapticsBackend::Buzz(float intensity, float sharpness, float duration) {
    // Sharpness moves the weight from the low motor to the high one: at 0 they get the full
    // intensity and half of it, at 1 the reverse. Intensity 0.8 with sharpness 0.5 gives 0.6 to
    // both.
    const float low = intensity * (1.0f - 0.5f * sharpness);
    const float high = intensity * (0.5f + 0.5f * sharpness);
    SDL_GameControllerRumble(controller_, Strength(low), Strength(high),
                             static_cast<Uint32>(std::lround(std::max(duration, 0.0f) * 1000.0f)));
}

void SdlHapticsBackend::Stop() {
    SDL_GameControllerRumble(controller_, 0, 0, 0);
}

}  // namespace platform::sdl
