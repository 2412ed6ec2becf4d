#pragma once

#include "platform/core/object.h"

class RoomFollow;
namespace platform {
class Scene;
class SceneObject;
class Transform;
}  // namespace platform

namespace app {

/// The room rig: a parent that trails the door; each level's club room comes in below it.
struct RoomRigDef {
    platform::Ref<platform::SceneObject> door;
    float followDistance = 10.0f;
};

struct RoomRigHandles {
    platform::Ref<platform::Transform> roomParent;
    platform::Ref<RoomFollow> follow;
};

/// "RoomParent".
RoomRigHandles BuildRoomRig(platform::Scene& scene, const RoomRigDef& def);

}  // namespace app
