#include "level_content/room_scene_animation.h"

#include "level_content/room_follow.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace {
constexpr glm::vec3 kEndScale{1.0f};
constexpr glm::vec3 kEndEuler{0.0f, 45.0f, 0.0f};
}  // namespace

void RoomSceneAnimation::OnStart() {
    platform::Transform& self = GetTransform();
    _startParent = self.Parent();
    _startPosition = self.LocalPosition();
    _started = true;
}

void RoomSceneAnimation::OnEnable() {
    if (auto* rig = GetObject().GetComponentInParent<RoomFollow>()) rig->SetRoom(*this);
    // The room moves to its end place when the run ends: the place's room is made while the
    // level loads.
    if (platform::Transform* end = roomEndPosition.Get())
        end->ReserveChildren(end->ChildCount() + 1);
}

void RoomSceneAnimation::PutRoomOnEndPosition() {
    platform::Transform& self = GetTransform();
    self.SetLocalScale(kEndScale);
    if (platform::Transform* end = roomEndPosition.Get()) {
        self.SetParent(end);
        self.SetLocalPosition(glm::vec3(0.0f));
    }
    self.SetEulerAngles(kEndEuler);
    ShowSmallWalls(false);
}

void RoomSceneAnimation::Restart() {
    platform::Transform& self = GetTransform();
    // Before the first frame nothing has moved the object yet: its placement is its start.
    if (_started) {
        self.SetParent(_startParent.Get());
        self.SetLocalPosition(_startPosition);
    }
    self.SetLocalScale(kRunningScale);
    self.SetEulerAngles(kRunningEuler);
    ShowSmallWalls(true);
}

void RoomSceneAnimation::ShowSmallWalls(bool show) {
    for (const auto& smallWall : smallWalls)
        if (platform::SceneObject* object = smallWall.Get()) object->SetActive(show);
    if (platform::SceneObject* endWall = wall.Get()) endWall->SetActive(!show);
}
