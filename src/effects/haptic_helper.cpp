/*
 * Looks up the vibration component on its own object at every call and asks it for a rigid impact.
 */
#include "effects/haptic_helper.h"

#include "effects/vibration_behaviour.h"
#include "platform/core/scene_object.h"

void HapticHelper::Rigid() {
    auto* vibration = GetObject().GetComponent<Varnock::Managers::VibrationBehaviour>();
    if (vibration) vibration->Custom(platform::HapticKind::RigidImpact);
}
