#include "level_content/room_follow.h"

#include "level_content/room.h"
#include "platform/scene_object.h"

void RoomFollow::OnUpdate() {
    FollowTarget();
}

void RoomFollow::FollowTarget() {
    platform::SceneObject* target = playerTargetVehicle.Get();
    if (!target) return;
    platform::Transform& self = GetTransform();
    const glm::vec3 own = self.Position();
    self.SetPosition({own.x, own.y, target->GetTransform().Position().z - zFollowDistance});
}

void RoomFollow::Restart() {
    // Inactive rooms count too: a room hidden at the end of a level must still go.
    if (Room* room = GetObject().GetComponentInChildren<Room>(true)) room->Restart();
}
