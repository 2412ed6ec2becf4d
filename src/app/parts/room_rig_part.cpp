/*
 * Creates the room parent, gives it a follower aimed at the door with the distance from the
 * definition, and returns the parent's transform with that follower.
 */
#include "app/parts/room_rig_part.h"

#include "level_content/room_follow.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace app {

RoomRigHandles BuildRoomRig(platform::Scene& scene, const RoomRigDef& def) {
    platform::SceneObject& roomParent = scene.CreateObject("RoomParent");
    auto& follow = roomParent.AddComponent<RoomFollow>();
    follow.playerTargetVehicle = def.door;
    follow.zFollowDistance = def.followDistance;
    return {roomParent.GetTransform(), follow};
}

}  // namespace app
