#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera_extension.h"

namespace platform {

/// The pose and lens a virtual camera hands to the main camera. The pipeline's stages write
/// the raw pose; extensions may also add corrections, which the final pose includes.
struct CameraState {
    glm::vec3 rawPosition{0.0f};
    glm::quat rawOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    glm::vec3 positionCorrection{0.0f};
    glm::quat orientationCorrection{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 FinalPosition() const { return rawPosition + positionCorrection; }
    glm::quat FinalOrientation() const { return rawOrientation * orientationCorrection; }
};

/// How the body stage places the camera.
enum class CameraBody {
    /// Keep the position of the camera's own transform.
    None,
    /// Stay at `followOffset` (world space) from the follow target.
    FollowOffset,
};

/// How the aim stage turns the camera.
enum class CameraAim {
    /// Keep the rotation of the camera's own transform.
    None,
    /// Turn the forward axis towards the look-at target.
    LookAt,
};

/// A camera that does not draw: it computes a pose each late frame through its pipeline
/// (body, aim, noise, finalize, with the extensions on its object called after each stage),
/// and the camera brain copies the pose of the live one (highest priority) to the main camera.
/// The computed raw pose is written back to the virtual camera's own transform.
class VirtualCamera : public Component {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    /// The enabled camera with the highest priority is live; ties go to the one enabled last.
    int priority = 10;
    CameraBody body = CameraBody::FollowOffset;
    CameraAim aim = CameraAim::None;
    /// The camera's position relative to the follow target (FollowOffset body).
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    /// Vertical field of view in degrees; 0 leaves the main camera's own.
    float fieldOfView = 0.0f;

    /// Puts the camera at this world pose now. With a follow target the follow offset is
    /// recomputed from it, so the camera keeps this pose relative to the target as it moves.
    void ForceCameraPosition(const glm::vec3& position, const glm::quat& rotation);

    /// Runs the pipeline once (the brain calls it every late frame) and returns the state.
    const CameraState& UpdateState(float deltaTime, float mainFieldOfView);
    const CameraState& State() const { return state_; }
    /// True while the brain shows this camera.
    bool IsLive() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RunExtensions(CameraStage stage, float deltaTime);

    CameraState state_;
};

}  // namespace platform
