#pragma once

#include "platform/core/component.h"

namespace platform {

class VirtualCamera;
struct CameraState;

/// The stages of a virtual camera's pipeline, in the order they run each frame.
enum class CameraStage { Body, Aim, Noise, Finalize };

/// A component on a virtual camera's object that adjusts the camera's state after each stage
/// of the pipeline (for example, pinning a coordinate after the body has placed the camera).
/// It takes part while it is active and enabled.
class CameraExtension : public Component {
public:
    CameraExtension() : Component(ComponentKind::CameraExtension) {}

    /// Called inside the virtual camera's update after `stage` has run; `state` is writable
    /// and what the extension leaves there is what the next stage starts from.
    virtual void PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                   float deltaTime) = 0;
};

}  // namespace platform
