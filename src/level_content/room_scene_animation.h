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
/// scale 2, turned -90 degrees about the vertical axis, small walls shown; a room template puts
/// it on kRunningPosition) and its end-of-level
/// placement (on `roomEndPosition`, at scale 1, turned 45 degrees, the end wall shown).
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
    /// Wall shown at the end of the level.
    platform::Ref<platform::SceneObject> wall;

    void OnStart() override;
    void OnEnable() override;

    void PutRoomOnEndPosition();
    /// Back to the running placement.
    void Restart();

private:
    void ShowSmallWalls(bool show);

    // The parent and the position relative to it on the first frame. For an object that started
    // as a root this is its world position; an object inside a moving room keeps up with it.
    platform::Ref<platform::Transform> _startParent;
    glm::vec3 _startPosition{0.0f};
    bool _started = false;
};
