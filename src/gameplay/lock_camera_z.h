#pragma once

#include "platform/render/camera_extension.h"

/// An extension of a virtual camera that pins the camera's x coordinate after the body stage,
/// whatever the body computed. (The name is historical: it locks x, not z.)
class LockCameraZ : public platform::CameraExtension {
public:
    /// The x the camera is pinned to, world units.
    float m_XPosition = 0.0f;

    void PostPipelineStage(platform::VirtualCamera& camera, platform::CameraStage stage,
                           platform::CameraState& state, float deltaTime) override;
};
