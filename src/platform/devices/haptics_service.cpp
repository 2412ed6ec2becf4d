/*
 * Lets haptic requests through only while the service is on, journals them and forwards them to
 * the back end if there is one. Pulse, Buzz and Stop share one path: Accept, an event stamped with
 * the current frame, Record, then the back end. IsBuzzing answers from the end time kept here,
 * without asking the back end.
 */
#include "platform/devices/haptics_service.h"

#include <algorithm>

#include "platform/core/time.h"

namespace platform {

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
        case HapticKind::None:
            return "None";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "None";
}

HapticsService::HapticsService(const Time& time) : time_(&time) {
    events_.reserve(kRecordLimit);
}

// Counts a refusal as it answers, so call it exactly once per request.
bool HapticsService::Accept() {
    if (active_) return true;
    ++dropped_;
    return false;
}

void HapticsService::Record(const HapticEvent& event) {
    if (events_.size() >= kRecordLimit)
        events_.erase(events_.begin(),
                      events_.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    events_.push_back(event);
}

void HapticsService::Pulse(HapticKind kind) {
    if (!Accept()) return;
    HapticEvent event;
    event.type = HapticEvent::Type::Pulse;
    event.kind = kind;
    event.frame = time_->frameCount;
    ++pulseCount_;
    Record(event);
    if (backend_) backend_->Pulse(kind);
}

void HapticsService::Buzz(float intensity, float sharpness, float duration) {
    if (!Accept()) return;
    HapticEvent event;
    event.type = HapticEvent::Type::Buzz;
    event.intensity = std::clamp(intensity, 0.0f, 1.0f);
    event.sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    event.duration = std::max(duration, 0.0f);
    event.frame = time_->frameCount;
    Record(event);
    // A new buzz replaces the end time instead of adding to it: 1 s asked for at 5.0, then 0.2 s
    // at 5.5, ends at 5.7. A negative duration was raised to 0, which ends at once.
    buzzEnd_ = time_->unscaledTime + event.duration;
    if (backend_) backend_->Buzz(event.intensity, event.sharpness, event.duration);
}

void HapticsService::Stop() {
    if (!Accept()) return;
    HapticEvent event;
    event.type = HapticEvent::Type::Stop;
    event.frame = time_->frameCount;
    Record(event);
    buzzEnd_ = -1.0;
    if (backend_) backend_->Stop();
}

bool HapticsService::IsBuzzing() const {
    return time_->unscaledTime < buzzEnd_;
}

}  // namespace platform
