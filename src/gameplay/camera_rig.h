#pragma once

#include <glm/glm.hpp>

/// The poses and priorities of the game's cameras, in one place: the composition builds the
/// cameras from them, the level controller aims the room camera with them and the end camera
/// switch raises the end camera with them. A pose is a position and Euler angles in degrees.
namespace camera_rig {

/// The room camera waits below every other camera until a level starts, then shows the room
/// and the door from this pose (the room stands at the origin when the level starts).
inline constexpr int kRoomCameraWaitingPriority = 10;
inline constexpr int kRoomCameraPriority = 55;
inline constexpr glm::vec3 kRoomCameraPosition{0.0f, 9.9f, -7.4f};
inline constexpr glm::vec3 kRoomCameraEuler{33.0f, 0.0f, 0.0f};

/// The end camera trails the door with the room camera's height and pitch, so taking over at
/// the end of the track does not jump; it takes over above the room camera.
inline constexpr int kEndCameraRestingPriority = 1;
inline constexpr int kEndCameraPriority = 60;
inline constexpr float kEndCameraHeight = 9.9f;
inline constexpr float kEndCameraFollowDistance = 9.4f;
inline constexpr glm::vec3 kEndCameraEuler{33.0f, 0.0f, 0.0f};

/// Where the end camera swings to, relative to the end of the track.
inline constexpr glm::vec3 kEndViewPosition{0.0f, 9.0f, -6.0f};
inline constexpr glm::vec3 kEndViewEuler{35.0f, 0.0f, 0.0f};

/// Where the club room stands at the end of a run, relative to the end of the track.
inline constexpr glm::vec3 kRoomEndPosition{0.0f, 0.0f, 8.0f};

}  // namespace camera_rig
