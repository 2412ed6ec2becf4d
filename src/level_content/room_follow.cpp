#include "level_content/room_follow.h"

#include "level_content/room.h"
#include "level_content/room_scene_animation.h"
#include "platform/core/scene_object.h"
#include "utility/engine_utilities.h"

void RoomFollow::OnUpdate() {
    if (_following) FollowTarget();
}

void RoomFollow::StopFollowing() {
    _following = false;
}

void RoomFollow::FollowTarget() {
    platform::SceneObject* target = playerTargetVehicle.Get();
    if (!target) return;
    EngineUtilities::SetPosition(GetTransform(), {}, {},
                                 target->GetTransform().Position().z - zFollowDistance);
}

void RoomFollow::PutRoomOnEndPosition() {
    RoomSceneAnimation* club = _room.Get();
    // The room that told the rig, while it still stands below it; else a search.
    if (!club || !club->IsActiveAndEnabled() || !club->GetTransform().IsChildOf(GetTransform()))
        club = GetObject().GetComponentInChildren<RoomSceneAnimation>();
    if (club) club->PutRoomOnEndPosition();
}

void RoomFollow::EndPartyInRoom() {
    if (Room* room = GetObject().GetComponentInChildren<Room>()) room->EndParty();
}

void RoomFollow::Restart() {
    // Inactive rooms count too: a room hidden at the end of a level must still go.
    if (Room* room = GetObject().GetComponentInChildren<Room>(true)) room->Restart();
    // The next level's room comes in below this rig before its next update: stand with the
    // restarted door now, not where the last run ended.
    _following = true;
    FollowTarget();
}

void RoomFollow::SetRoom(RoomSceneAnimation& room) {
    _room = room;
}
