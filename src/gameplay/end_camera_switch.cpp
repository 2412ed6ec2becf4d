#include "gameplay/end_camera_switch.h"

#include "gameplay/camera_rig.h"
#include "platform/virtual_camera.h"

platform::RequiredReferences EndCameraSwitch::Required() const {
    return {platform::Require("endCamera", endCamera)};
}

void EndCameraSwitch::TakeOver() {
    endCamera->priority = camera_rig::kEndCameraPriority;
}

void EndCameraSwitch::StandBy() {
    endCamera->priority = camera_rig::kEndCameraRestingPriority;
}
