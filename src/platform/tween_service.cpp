#include "platform/tween_service.h"

namespace platform {

void TweenService::Advance(float, float) {}

}  // namespace platform
