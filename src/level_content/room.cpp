#include "level_content/room.h"

#include <string>

#include "gameplay/door_detection.h"
#include "level_content/item.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween_service.h"
#include "platform/core/easing.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world.h"
#include "shared/shared_variable.h"

namespace {
constexpr float kIndicatorShrinkSeconds = 0.25f;
constexpr float kWalkSeconds = 1.0f;
constexpr std::size_t kTweensPerArrival = 6;

/// The place's transform when it is there and nothing stands on it yet, else null.
platform::Transform* FreePlace(const platform::Ref<platform::Transform>& place) {
    platform::Transform* transform = place.Get();
    return transform && transform->ChildCount() == 0 ? transform : nullptr;
}
}  // namespace

void Room::AssignDoorEvent(DoorDetection& door) {
    Unsubscribe();
    _door = door;
    // A place takes one character during the run: its room is made now, while the level loads.
    for (const auto& place : placeholders)
        if (platform::Transform* transform = place.Get()) transform->ReserveChildren(1);
    _free.reserve(placeholders.size());
    // And the tweens of the run's arrivals: a guest's own here (its walk in, its indicator,
    // its look) and the few elsewhere that an arrival starts (the bar's fill, a club glide).
    // Room for every place's guest arriving at once, at kTweensPerArrival each, is far above
    // what runs at once (under 32 on the shipped levels) and under 200 kB for 120 places.
    platform::TweenService& tweens = GetWorld().Tweens();
    tweens.Reserve(tweens.ActiveCount() + kTweensPerArrival * placeholders.size());
    const platform::Ref<Room> self(this);
    _subscription = door.OnCharacterEnterDoor.Add(
        [self](platform::SceneObject& character) {
            if (Room* room = self.Get()) room->ReceiveCharacter(character);
        },
        ListenerKey{this, 0});
}

void Room::Restart() {
    Unsubscribe();
    // The guests go back to the track's idle items before the room goes; what the room was
    // doing to them (the walk in, the shrinking indicator) stops first.
    GetWorld().Tweens().KillAll(*this);
    for (const auto& place : placeholders) {
        platform::Transform* transform = place.Get();
        // A place holds one guest (a retired one leaves the place).
        if (!transform || transform->ChildCount() == 0) continue;
        if (Item* item = transform->GetChild(0).GetObject().GetComponent<Item>()) item->Retire();
    }
    GetScene().Destroy(GetObject());
}

void Room::OnDestroy() {
    // A room destroyed some other way (a scene load) must not stay on the door's list.
    Unsubscribe();
}

void Room::Unsubscribe() {
    if (DoorDetection* door = _door.Get()) door->OnCharacterEnterDoor.Remove(_subscription);
    _door.Reset();
    _subscription = {};
}

int Room::FreePlaceCount() const {
    int count = 0;
    for (const auto& place : placeholders)
        if (FreePlace(place)) ++count;
    return count;
}

void Room::EndParty() {
    _partyOver = true;
    for (const auto& place : placeholders) {
        platform::Transform* transform = place.Get();
        if (!transform || transform->ChildCount() == 0) continue;
        Item* guest = transform->GetChild(0).GetObject().GetComponent<Item>();
        platform::Animator* animator = guest ? guest->animator.Get() : nullptr;
        if (animator) animator->SetTrigger("Idle");
    }
}

platform::Transform* Room::GetRandomPlaceholder() {
    _free.clear();
    for (const auto& place : placeholders)
        if (platform::Transform* transform = FreePlace(place)) _free.push_back(transform);
    if (_free.empty()) return nullptr;
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(_free.size()));
    return _free[static_cast<std::size_t>(index)];
}

void Room::ReceiveCharacter(platform::SceneObject& character) {
    platform::Transform* place = GetRandomPlaceholder();
    if (!place) {
        if (!_warnedFull) {
            _warnedFull = true;
            platform::log::Warning("Room '" + GetObject().Name() + "' has no free place for '" +
                                   character.Name() + "'; later items stay outside too");
        }
        return;
    }
    platform::Transform& body = character.GetTransform();
    body.SetParent(place);

    platform::TweenService& tweens = GetWorld().Tweens();
    Item* item = character.GetComponent<Item>();
    if (item) {
        item->SetDiscoMaterial();
        if (platform::Transform* indicator = item->indicator.Get())
            tweens.Scale(*this, *indicator, glm::vec3(0.0f), kIndicatorShrinkSeconds)
                .SetEase(platform::Ease::InBack);
        if (platform::Animator* animator = item->animator.Get()) animator->SetTrigger("Walk");
    }

    const platform::Ref<Item> arrived(item);
    const platform::Ref<Room> self(this);
    tweens.LocalMove(*this, body, glm::vec3(0.0f), kWalkSeconds).OnComplete([arrived, self] {
        Item* standing = arrived.Get();
        if (!standing) return;
        platform::Animator* animator = standing->animator.Get();
        if (!animator) return;
        const bool dances = standing->CoolnessValue() > 0 && !(self.Get() && self->PartyOver());
        animator->SetTrigger(dances ? "Dance" : "Idle");
    });
}
