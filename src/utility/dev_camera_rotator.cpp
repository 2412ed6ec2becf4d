/*
 * Scales the turn by frame time, so speed does not depend on frame rate.
 */
#include "utility/dev_camera_rotator.h"

#include "platform/core/transform.h"
#include "platform/world.h"

void DevCameraRotator::OnUpdate() {
    GetTransform().Rotate({0.0f, kDegreesPerSecond * GetWorld().GetTime().deltaTime, 0.0f});
}
