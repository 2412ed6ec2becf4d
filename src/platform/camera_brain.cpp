/*
 * Update has an empty body, so calling it leaves the world unchanged.
 */
#include "platform/camera_brain.h"

namespace platform {

void CameraBrain::Update(World&) {}

}  // namespace platform
