/*
 * Hands the view to the end camera and back through its priority, setting the blend time first:
 * TakeOver blends over blendSeconds, while StandBy sets 0 so the return is a cut.
 */
#include "gameplay/end_camera_switch.h"

#include "gameplay/camera_rig.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"
#include "platform/world.h"

platform::RequiredReferences EndCameraSwitch::Required() const {
    return {platform::Require("endCamera", endCamera)};
}

void EndCameraSwitch::TakeOver() {
    GetWorld().Cameras().blendSeconds = blendSeconds;
    endCamera->priority = camera_rig::kEndCameraPriority;
}

void EndCameraSwitch::StandBy() {
    GetWorld().Cameras().blendSeconds = 0.0f;
    endCamera->priority = camera_rig::kEndCameraRestingPriority;
}
