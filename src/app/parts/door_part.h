#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"

class ConstFloat;
class DoorDetection;
class PlayerMovement;
class SharedFloat;
class SharedInt;
class Signal;
namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace app {

/// The club door: it moves down the track; its opening scores the items that pass through it
/// and its side walls sweep items away.
struct DoorDef {
    glm::vec3 startPosition{0.0f};
    float openingHalfWidth = 0.8f;
    float wallWidth = 1.5f;
    float height = 2.2f;
    SharedFloat* playerSpeed = nullptr;
    ConstFloat* trackLimits = nullptr;
    SharedInt* coolness = nullptr;
    SharedInt* totalCoolness = nullptr;
    Signal* onCoolItemEnter = nullptr;
    Signal* onLameItemEnter = nullptr;
    Signal* onHitWall = nullptr;
};

struct DoorHandles {
    platform::Ref<platform::SceneObject> door;
    platform::Ref<PlayerMovement> movement;
    platform::Ref<DoorDetection> opening;
};

/// The tuned door at its restart position, its signals and variables still to be set.
DoorDef DefaultDoorDef(float openingHalfWidth, float wallWidth);

/// "Door": the visible frame first (HideDoor hides child 0), then the opening, the two walls
/// and the collider that tutorial stops and the end of the track react to.
DoorHandles BuildDoor(platform::Scene& scene, const DoorDef& def);

}  // namespace app
