#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

/// Moves a room object between its running placement (where it stood on its first frame, at
/// scale 2, turned -90 degrees about the vertical axis, small walls and floor shown; a room
/// template puts it on kRunningPosition) and its end-of-level placement (on `roomEndPosition`,
/// at scale 1, turned 45 degrees). At the end the guests stand in the club's own room, on its
/// dance floor and before its back wall, so the room's floor and walls all go; the guests then
/// come in one after another, each growing to its size over a few frames, never all at once.
class RoomSceneAnimation : public platform::Component {
public:
    /// The running placement: local scale, and local Euler angles in degrees.
    static constexpr glm::vec3 kRunningScale{2.0f};
    static constexpr glm::vec3 kRunningEuler{0.0f, -90.0f, 0.0f};
    /// While the level runs the room trails the door between it and the play camera; it waits
    /// this far below the street, out of the camera's view, so neither the room nor the guests
    /// who walk into it cover the play view. The street hides a guest as it goes down.
    static constexpr glm::vec3 kRunningPosition{0.0f, -40.0f, 0.0f};

    /// Where the object stands at the end of a level. Required; must not lie inside the object.
    platform::Ref<platform::Transform> roomEndPosition;
    /// Walls shown while the level runs.
    std::vector<platform::Ref<platform::SceneObject>> smallWalls;
    /// The room's end wall: kept hidden (the club's back wall stands behind the guests).
    platform::Ref<platform::SceneObject> wall;
    /// The room's floor, shown while the level runs (optional).
    platform::Ref<platform::SceneObject> floor;
    /// The parent of the places, whose first children are the guests (optional).
    platform::Ref<platform::Transform> places;

    /// When the first guest starts to come in after the end placement, the gap between two
    /// guests and how long one takes to grow, in seconds of game time.
    static constexpr float kFirstGuestSeconds = 0.3f;
    static constexpr float kGuestGapSeconds = 0.06f;
    static constexpr float kGuestGrowSeconds = 0.35f;

    void OnStart() override;
    /// Grows the guests that are coming in.
    void OnUpdate() override;
    void OnEnable() override;

    void PutRoomOnEndPosition();
    /// Back to the running placement.
    void Restart();

    void ReserveArrivals(std::size_t guests) { _arrivals.reserve(guests); }
    /// Guests still smaller than their size after the end placement.
    int GuestsComingIn() const;

private:
    struct Arrival {
        platform::Ref<platform::Transform> guest;
        glm::vec3 scale{1.0f};
    };

    void ShowSmallWalls(bool show);
    void StartArrivals();

    std::vector<Arrival> _arrivals;
    float _arrivalSeconds = 0.0f;

    // The parent and the position relative to it on the first frame. For an object that started
    // as a root this is its world position; an object inside a moving room keeps up with it.
    platform::Ref<platform::Transform> _startParent;
    glm::vec3 _startPosition{0.0f};
    bool _started = false;
};
