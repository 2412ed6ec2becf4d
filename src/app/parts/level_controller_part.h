#pragma once

#include "platform/core/object.h"
#include "shared/star_shares.h"

class CameraFollow;
class CrowdController;
class DoorDetection;
class EndCameraSwitch;
class LevelController;
class LevelReset;
class PlayerMovement;
class RoomFollow;
class SharedFloat;
class SharedInt;
class SharedObject;
class Signal;
class TrackPlacer;
namespace platform {
class Scene;
class Transform;
class VirtualCamera;
}  // namespace platform

namespace app {

/// The level controller, which sets each level up and runs the transitions between levels, and
/// the level reset, which puts the persistent scene back before each run.
struct LevelControllerDef {
    platform::Ref<TrackPlacer> trackPlacer;
    platform::Ref<platform::Transform> roomParent;
    platform::Ref<RoomFollow> roomRig;
    platform::Ref<PlayerMovement> door;
    platform::Ref<DoorDetection> doorOpening;
    platform::Ref<platform::VirtualCamera> roomCamera;
    platform::Ref<CameraFollow> endCameraFollow;
    platform::Ref<EndCameraSwitch> endCamera;
    platform::Ref<CrowdController> crowd;
    SharedObject* currentLevelObject = nullptr;
    SharedInt* totalCoolness = nullptr;
    SharedFloat* twoStarShare = nullptr;
    SharedFloat* threeStarShare = nullptr;
    StarShares defaultStars;
    Signal* showTutorial = nullptr;
    Signal* reloadLevel = nullptr;
    Signal* nextLevel = nullptr;
};

struct LevelControllerHandles {
    platform::Ref<LevelController> controller;
    platform::Ref<LevelReset> reset;
};

/// "LevelController".
LevelControllerHandles BuildLevelController(platform::Scene& scene, const LevelControllerDef& def);

}  // namespace app
