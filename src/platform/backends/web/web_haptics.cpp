#include "platform/backends/web/web_haptics.h"

#include <algorithm>

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, ClubDoorCanVibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// A pattern of vibrate/pause lengths in milliseconds; the first entry is 0 for none.
EM_JS(void, ClubDoorVibrate, (int a, int b, int c), {
    // Browsers refuse vibration until the page has been touched; asking earlier only warns.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    const pattern = [a, b, c].filter(function (ms, i) { return ms > 0 || i === 0; });
    try { navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern); } catch (e) {}
});
// clang-format on

struct Pattern {
    int on = 0;
    int pause = 0;
    int again = 0;
};

// Lengths felt as the event's weight: a tick for a selection, longer for heavier impacts, two
// beats for a success, three-part for a failure.
Pattern PatternFor(platform::HapticKind kind) {
    using platform::HapticKind;
    switch (kind) {
        case HapticKind::Selection:
            return {8};
        case HapticKind::LightImpact:
            return {12};
        case HapticKind::SoftImpact:
            return {18};
        case HapticKind::MediumImpact:
            return {25};
        case HapticKind::RigidImpact:
            return {30};
        case HapticKind::HeavyImpact:
            return {45};
        case HapticKind::Success:
            return {30, 60, 30};
        case HapticKind::Warning:
            return {60, 80, 30};
        case HapticKind::Failure:
            return {80, 60, 120};
        case HapticKind::None:
            return {};
    }
    return {};
}

}  // namespace

namespace platform::web {

std::unique_ptr<WebHapticsBackend> WebHapticsBackend::Create() {
    if (!ClubDoorCanVibrate()) return nullptr;
    return std::unique_ptr<WebHapticsBackend>(new WebHapticsBackend());
}

void WebHapticsBackend::Pulse(HapticKind kind) {
    const Pattern pattern = PatternFor(kind);
    if (pattern.on > 0) ClubDoorVibrate(pattern.on, pattern.pause, pattern.again);
}

void WebHapticsBackend::Buzz(float intensity, float /*sharpness*/, float duration) {
    if (intensity <= 0.0f || duration <= 0.0f) return;
    ClubDoorVibrate(std::clamp(static_cast<int>(duration * 1000.0f), 1, 5000), 0, 0);
}

void WebHapticsBackend::Stop() {
    ClubDoorVibrate(0, 0, 0);
}

}  // namespace platform::web
