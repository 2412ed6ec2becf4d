/*
 * Moves a room object between its running and end placements and brings the guests in with a
 * staggered growth. OnStart records the parent and local position that Restart later returns to.
 * PutRoomOnEndPosition fills `_arrivals`, OnUpdate works through it, and Restart cuts it short; an
 * empty list means nothing is growing.
 */
#include "level_content/room_scene_animation.h"

#include "level_content/room_follow.h"
#include "platform/core/easing.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world.h"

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
        // The parent changes first, so the zero local position is measured from the end place.
        self.SetParent(end);
        self.SetLocalPosition(glm::vec3(0.0f));
    }
    self.SetEulerAngles(kEndEuler);
    ShowSmallWalls(false);
    StartArrivals();
}

void RoomSceneAnimation::StartArrivals() {
    _arrivals.clear();
    _arrivalSeconds = 0.0f;
    platform::Transform* parent = places.Get();
    if (!parent) return;
    for (platform::Transform* place : parent->Children()) {
        if (place->ChildCount() == 0) continue;
        platform::Transform& guest = place->GetChild(0);
        // The guest's size is saved before it is set to zero, since OnUpdate and Restart both need
        // it.
        _arrivals.push_back({platform::Ref<platform::Transform>(guest), guest.LocalScale()});
        guest.SetLocalScale(glm::vec3(0.0f));
    }
}

void RoomSceneAnimation::OnUpdate() {
    if (_arrivals.empty()) return;
    _arrivalSeconds += GetWorld().GetTime().deltaTime;
    bool growing = false;
    for (std::size_t i = 0; i < _arrivals.size(); ++i) {
        platform::Transform* guest = _arrivals[i].guest.Get();
        if (!guest) continue;
        // The index sets the start: guest 5 begins at 0.3 + 0.06 * 5 = 0.6 s and is full size at
        // 0.95 s.
        const float start = kFirstGuestSeconds + kGuestGapSeconds * static_cast<float>(i);
        const float t = (_arrivalSeconds - start) / kGuestGrowSeconds;
        guest->SetLocalScale(_arrivals[i].scale * platform::Evaluate(platform::Ease::OutBack, t));
        if (t < 1.0f) growing = true;
    }
    // Entries are dropped together, because removing one early would shift the indices and so the
    // start times of those after it.
    if (!growing) _arrivals.clear();
}

int RoomSceneAnimation::GuestsComingIn() const {
    // Stays at the full count until the last guest has grown, then falls to 0.
    return static_cast<int>(_arrivals.size());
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
    // Guests caught partway through growing get their full size back before the list that holds it
    // is cleared.
    for (const Arrival& arrival : _arrivals)
        if (platform::Transform* guest = arrival.guest.Get()) guest->SetLocalScale(arrival.scale);
    _arrivals.clear();
}

void RoomSceneAnimation::ShowSmallWalls(bool show) {
    for (const auto& smallWall : smallWalls)
        if (platform::SceneObject* object = smallWall.Get()) object->SetActive(show);
    // The end wall ignores `show` and is hidden in both placements.
    if (platform::SceneObject* endWall = wall.Get()) endWall->SetActive(false);
    if (platform::SceneObject* ground = floor.Get()) ground->SetActive(show);
}
