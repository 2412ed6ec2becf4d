#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"

class CameraFollow;
class ConstFloat;
class EndCameraSwitch;
class FadeCamera;
class LookMood;
namespace platform {
class Camera;
class Scene;
class SceneObject;
class Transform;
class VirtualCamera;
}  // namespace platform

namespace app {

/// The cameras: the main camera with the screen fader; the room camera that shows the club
/// and the door while a level plays; the end camera that trails the door and swings to the end
/// view when the track ends. Poses and priorities come from the camera rig (gameplay/camera_rig.h).
struct CameraDef {
    /// A deep night-club purple behind everything (the far track fades into it).
    glm::vec4 background{0.05f, 0.02f, 0.09f, 1.0f};
    ConstFloat* fadeDuration = nullptr;
    /// Where the door starts; the end camera starts trailing it from there.
    glm::vec3 doorStart{0.0f};
    platform::Ref<platform::SceneObject> door;
    /// The end of the track, where the end camera's smoke stands, and the end view.
    platform::Ref<platform::SceneObject> endTrack;
    platform::Ref<platform::Transform> endView;
};

struct CameraHandles {
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<FadeCamera> fader;
    /// Greys the picture after a lost level.
    platform::Ref<LookMood> mood;
    platform::Ref<platform::VirtualCamera> roomCamera;
    /// The room camera's object, which the screen shake turns.
    platform::Ref<platform::SceneObject> shakeRig;
    platform::Ref<CameraFollow> endCameraFollow;
    platform::Ref<EndCameraSwitch> endCamera;
};

/// "MainCamera", "RoomCamera" and "EndCamera" (and the smoke under the end of the track).
CameraHandles BuildCameras(platform::Scene& scene, const CameraDef& def);

}  // namespace app
