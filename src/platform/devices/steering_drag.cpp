#include "platform/devices/steering_drag.h"

#include <algorithm>

#include "platform/devices/input.h"

namespace platform {

namespace {

void Inject(Input& input, TouchPhase phase, glm::vec2 position) {
    input.InjectTouch({phase, position, SteeringDrag::kFingerId});
}

}  // namespace

void SteeringDrag::Update(Input& input, float axis, float seconds) {
    axis = std::clamp(axis, -1.0f, 1.0f);
    if (axis == 0.0f) {
        Release(input);
        return;
    }
    const float direction = axis > 0.0f ? 1.0f : -1.0f;
    if (down_ && direction != direction_) {
        // Turning back: lift, and go down again on the other side next frame.
        Release(input);
        return;
    }
    const auto width = static_cast<float>(input.ScreenWidth());
    if (!down_) {
        // Down on the side the drag leaves, so that one drag spans the whole screen (a finger's
        // longest drag), at the height of the middle, where no button sits in play.
        down_ = true;
        direction_ = direction;
        position_ = {direction > 0.0f ? 0.0f : width,
                     static_cast<float>(input.ScreenHeight()) * 0.5f};
        Inject(input, TouchPhase::Began, position_);
        return;
    }
    const float moved = axis * kWidthsPerSecond * width * std::clamp(seconds, 0.0f, 0.1f);
    position_.x = std::clamp(position_.x + moved, 0.0f, width);
    Inject(input, TouchPhase::Moved, position_);
}

void SteeringDrag::Release(Input& input) {
    if (!down_) return;
    down_ = false;
    Inject(input, TouchPhase::Ended, position_);
}

}  // namespace platform
