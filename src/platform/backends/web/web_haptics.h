#pragma once

#include <memory>

#include "platform/devices/haptics_service.h"

namespace platform::web {

/// Haptics through the browser's `navigator.vibrate`: each pulse kind is a short pattern sized
/// to its event, a buzz vibrates for its duration. Made only where the browser can vibrate
/// (Android browsers); elsewhere the game feels nothing.
class WebHapticsBackend final : public HapticsBackend {
public:
    /// nullptr when the browser has no vibration.
    static std::unique_ptr<WebHapticsBackend> Create();

    void Pulse(HapticKind kind) override;
    void Buzz(float intensity, float sharpness, float duration) override;
    void Stop() override;

private:
    WebHapticsBackend() = default;
};

}  // namespace platform::web
