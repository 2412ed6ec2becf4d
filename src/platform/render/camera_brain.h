#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/render/virtual_camera.h"

namespace platform {

class World;

/// Picks the enabled virtual camera of highest priority each late frame and poses the main
/// camera with its state (position, rotation and, when the virtual camera sets one, the field
/// of view). While no virtual camera is enabled the main camera is left alone, so a component
/// may move the main camera itself only then. When the live
/// camera changes, the pose blends over `blendSeconds` of game time (0 cuts at once).
class CameraBrain {
public:
    float blendSeconds = 0.0f;

    /// Runs every enabled virtual camera's pipeline and poses the main camera.
    void Update(World& world);

    /// The live virtual camera, or nullptr.
    VirtualCamera* ActiveCamera() const { return active_.Get(); }
    bool IsBlending() const { return blendLeft_ > 0.0f; }

    // Called by VirtualCamera when it is enabled and disabled.
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    Ref<VirtualCamera> active_;
    CameraState blendFrom_;
    float blendLeft_ = 0.0f;
    bool hadActive_ = false;
};

}  // namespace platform
