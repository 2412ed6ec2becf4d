/*
 * Overwrites the camera's raw x once the body stage has run and leaves y, z and the other stages
 * alone.
 */
#include "gameplay/lock_camera_z.h"

#include "platform/render/virtual_camera.h"

void LockCameraZ::PostPipelineStage(platform::VirtualCamera& /*camera*/,
                                    platform::CameraStage stage, platform::CameraState& state,
                                    float /*deltaTime*/) {
    if (stage == platform::CameraStage::Body) state.rawPosition.x = m_XPosition;
}
