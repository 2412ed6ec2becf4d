#pragma once

#include <vector>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

class DoorDetection;

/// The club room behind the door, on the root of each room template. Subscribed to the door
/// when a level starts, it takes in every item that enters the door: the item is attached to a
/// free place picked at random, takes its club look, and walks there to dance (cool items) or
/// stand idle. A room lives for one level; `Restart` unsubscribes, sends the items standing in
/// it back to the track's idle items and destroys the room.
///
/// A room takes at most as many items as it has places. An item that enters a full room is not
/// received: it stays where the door met it (its collider is already off) and goes with the
/// track when the next level is placed; the room warns once.
class Room : public platform::Component {
public:
    /// The standing places; a place is free while it has no child.
    std::vector<platform::Ref<platform::Transform>> placeholders;
    /// The common parent of the places; kept for the scene data.
    platform::Ref<platform::Transform> placeholdersParent;

    void OnDestroy() override;

    /// Remembers `door` and subscribes to its entry callbacks. Called once, right after the room
    /// is instantiated.
    void AssignDoorEvent(DoorDetection& door);
    /// Unsubscribes from the door, retires its guests (Item::Retire) and destroys the room's
    /// object at the end of the frame.
    void Restart();

    /// Number of places without an item.
    int FreePlaceCount() const;

    /// A lost level: the guests stop dancing and stand idle, and guests still walking in stand
    /// idle when they arrive.
    void EndParty();
    bool PartyOver() const { return _partyOver; }

private:
    void ReceiveCharacter(platform::SceneObject& character);
    /// A free place picked uniformly at random, or nullptr when every place is taken.
    platform::Transform* GetRandomPlaceholder();
    void Unsubscribe();

    platform::Ref<DoorDetection> _door;
    ListenerId _subscription;
    bool _warnedFull = false;
    bool _partyOver = false;
    // Scratch list of free places, kept to avoid an allocation per arrival.
    std::vector<platform::Transform*> _free;
};
