#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class CameraFollow;
class CrowdController;
class DoorDetection;
class EndCameraSwitch;
class PlayerMovement;
class RoomFollow;

/// Puts the persistent scene back for a new run while the screen is covered, after every level
/// load (first level, next level, reload, restart): the room rig, the door, the end camera, the
/// crowd and the score. The level controller then sets the new level up on this clean slate.
class LevelReset : public platform::Component {
public:
    // All required.
    platform::Ref<RoomFollow> roomRig;
    platform::Ref<PlayerMovement> door;
    platform::Ref<DoorDetection> doorOpening;
    platform::Ref<CameraFollow> endCameraFollow;
    platform::Ref<EndCameraSwitch> endCamera;
    platform::Ref<CrowdController> crowd;

    platform::RequiredReferences Required() const override;

    void ResetForNewRun();
};
