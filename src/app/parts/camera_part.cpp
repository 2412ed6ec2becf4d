#include "app/parts/camera_part.h"

#include <cmath>

#include <glm/glm.hpp>

#include "effects/look_mood.h"

#include "app/club_look.h"
#include "app/scene_building.h"
#include "effects/fade_camera.h"
#include "gameplay/camera_auto_fov.h"
#include "gameplay/camera_follow.h"
#include "gameplay/camera_rig.h"
#include "gameplay/end_camera_switch.h"
#include "gameplay/lock_camera_z.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"

namespace app {
namespace {

using platform::SceneObject;

// The door's height in the 9:16 picture (0 bottom, 1 top): the playing camera trails it at the
// end camera's height and distance, pitched down by the same angle.
float DoorViewportY(float verticalFov) {
    const float belowHorizon =
        std::atan2(camera_rig::kEndCameraHeight, camera_rig::kEndCameraFollowDistance);
    const float belowAxis = belowHorizon - glm::radians(camera_rig::kEndCameraEuler.x);
    return 0.5f - 0.5f * std::tan(belowAxis) / std::tan(glm::radians(verticalFov) * 0.5f);
}

FadeCamera& BuildMainCamera(platform::Scene& scene, const CameraDef& def) {
    SceneObject& mainCamera = scene.CreateObject("MainCamera");
    mainCamera.SetTag("MainCamera");
    mainCamera.AddComponent<platform::Camera>().backgroundColor = def.background;
    // Landscape windows keep the portrait's vertical view (and see more of the street); a
    // portrait screen wider than 9:16 sees the track as wide as 9:16 does, and a taller one
    // sees more of the track ahead with the door where 9:16 shows it.
    auto& fitter = mainCamera.AddComponent<CameraAutoFOV>();
    fitter.landscapeMinimumVerticalFOV = 60.0f;
    fitter.keptViewportY = DoorViewportY(fitter.referenceVerticalFOV);
    auto& fader = mainCamera.AddComponent<FadeCamera>();
    fader.fadeDuration = def.fadeDuration;
    fader.startFaded = true;
    return fader;
}

platform::VirtualCamera& BuildRoomCamera(platform::Scene& scene) {
    SceneObject& roomCameraObject = scene.CreateObject("RoomCamera");
    auto& roomCamera = roomCameraObject.AddComponent<platform::VirtualCamera>();
    roomCamera.priority = camera_rig::kRoomCameraWaitingPriority;
    roomCameraObject.AddComponent<LockCameraZ>().m_XPosition = 0.0f;
    return roomCamera;
}

}  // namespace

CameraHandles BuildCameras(platform::Scene& scene, const CameraDef& def) {
    FadeCamera& fader = BuildMainCamera(scene, def);
    platform::VirtualCamera& roomCamera = BuildRoomCamera(scene);

    SceneObject& endCameraObject = scene.CreateObject("EndCamera");
    endCameraObject.GetTransform().SetPosition(
        {0.0f, camera_rig::kEndCameraHeight,
         def.doorStart.z - camera_rig::kEndCameraFollowDistance});
    endCameraObject.GetTransform().SetEulerAngles(camera_rig::kEndCameraEuler);
    auto& endCamera = endCameraObject.AddComponent<platform::VirtualCamera>();
    endCamera.body = platform::CameraBody::None;
    endCamera.priority = camera_rig::kEndCameraRestingPriority;
    auto& follow = endCameraObject.AddComponent<CameraFollow>();
    follow.targetObject = def.door;
    follow.zFollowDistance = camera_rig::kEndCameraFollowDistance;
    follow.endAnimationTransform = def.endView;
    SceneObject& smoke = Child(*def.endTrack, "Smoke");
    AddBurst(smoke, 40, {0.85f, 0.85f, 0.9f, 0.8f}, 1.2f);
    follow.smokeParticle = platform::Ref<SceneObject>(smoke);
    auto& cameraSwitch = endCameraObject.AddComponent<EndCameraSwitch>();
    cameraSwitch.endCamera = platform::Ref<platform::VirtualCamera>(endCamera);
    cameraSwitch.blendSeconds = kEndViewBlendSeconds;
    auto& mood = fader.GetObject().AddComponent<LookMood>();
    mood.fader = platform::Ref<FadeCamera>(fader);
    return {fader.GetObject().GetComponent<platform::Camera>(),
            fader,
            mood,
            roomCamera,
            roomCamera.GetObject(),
            follow,
            cameraSwitch};
}

}  // namespace app
