#pragma once

#include <memory>

#include "platform/devices/haptics_service.h"

struct _SDL_GameController;

namespace platform::sdl {

/// Haptics as game-controller rumble: each pulse kind is a short rumble of its own strength,
/// a buzz rumbles for its duration. Made only when a controller that can rumble is present.
class SdlHapticsBackend : public HapticsBackend {
public:
    /// The first game controller that rumbles, or nullptr (then the game feels nothing).
    static std::unique_ptr<SdlHapticsBackend> Create();
    ~SdlHapticsBackend() override;

    void Pulse(HapticKind kind) override;
    void Buzz(float intensity, float sharpness, float duration) override;
    void Stop() override;

private:
    explicit SdlHapticsBackend(_SDL_GameController* controller) : controller_(controller) {}
    _SDL_GameController* controller_;
};

}  // namespace platform::sdl
