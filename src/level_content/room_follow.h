#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class SceneObject;
}

class RoomSceneAnimation;

/// Sits on the room parent in the persistent scene: keeps it a fixed distance behind the door
/// along the track (x and y never follow), and restarts the club room between levels.
class RoomFollow : public platform::Component {
public:
    /// The moving door that the room parent trails. Required.
    platform::Ref<platform::SceneObject> playerTargetVehicle;
    /// Distance behind the door along z, in world units.
    float zFollowDistance = 10.0f;
    /// Kept for the scene data; nothing reads it (the room parent snaps to its place each frame).
    float followSpeed = 100.0f;

    void OnUpdate() override;

    /// Restarts the first club room on this object or below it (if any), follows the door again
    /// and snaps the rig to its place behind it. Call it after the door has restarted.
    void Restart();
    /// The rig stays where it is (the door glides on into the club at the end of the track,
    /// the club it stands at must not go with it) until the next Restart.
    void StopFollowing();
    bool IsFollowing() const { return _following; }
    /// Puts the club room standing under this object now (each level brings its own) on its end
    /// position; nothing when there is none.
    void PutRoomOnEndPosition();
    /// A lost level: the guests of the club room under this object stop dancing (Room::EndParty).
    void EndPartyInRoom();
    /// A room coming in below the rig tells it (RoomSceneAnimation::OnEnable), so that the end
    /// of a run finds it without searching the rig.
    void SetRoom(RoomSceneAnimation& room);

    platform::RequiredReferences Required() const override {
        return {platform::Require("playerTargetVehicle", playerTargetVehicle)};
    }

private:
    void FollowTarget();

    bool _following = true;
    platform::Ref<RoomSceneAnimation> _room;
};
