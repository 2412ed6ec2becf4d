/*
 * Accepts every tween request without storing or running it. The starting methods ignore their
 * arguments and return a default Tween, so the getters, setters and callbacks passed in are never
 * called here.
 */
#include "platform/tween_service.h"

#include "platform/component.h"
#include "platform/transform.h"

namespace platform {

struct TweenService::Slot {
    std::uint32_t generation = 1;
    bool active = false;
};

// Returns the same handle, so calls can be chained; the ease is not kept.
Tween& Tween::SetEase(Ease) {
    return *this;
}
Tween& Tween::OnComplete(std::function<void()>) {
    return *this;
}
Tween& Tween::SetRealTime(bool) {
    return *this;
}
void Tween::Kill() {}
// False for every handle, including one just returned by To or Move.
bool Tween::IsActive() const {
    return false;
}

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

Tween TweenService::To(Component&, std::function<float()>, std::function<void(float)>, float,
                       float) {
    return {};
}
Tween TweenService::Move(Component&, Transform&, glm::vec3, float) {
    return {};
}
Tween TweenService::LocalMove(Component&, Transform&, glm::vec3, float) {
    return {};
}
Tween TweenService::Rotate(Component&, Transform&, glm::quat, float) {
    return {};
}
Tween TweenService::LocalRotate(Component&, Transform&, glm::quat, float) {
    return {};
}
Tween TweenService::Scale(Component&, Transform&, glm::vec3, float) {
    return {};
}
Tween TweenService::PunchRotation(Component&, Transform&, glm::vec3, float, int, float) {
    return {};
}
// The function is neither called nor kept, so nothing that depends on it will happen.
Tween TweenService::DelayedCall(Component&, float, std::function<void()>) {
    return {};
}
void TweenService::KillAll(const Component&) {}
void TweenService::Advance(float, float) {}

}  // namespace platform
