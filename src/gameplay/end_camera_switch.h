#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class VirtualCamera;
}

/// Hands the view to the end camera when the track ends and gives it back when the next level
/// is set up, with the priorities of the camera rig.
class EndCameraSwitch : public platform::Component {
public:
    /// The end camera. Required.
    platform::Ref<platform::VirtualCamera> endCamera;
    /// Seconds the view blends from the play camera to the end camera (0 cuts).
    float blendSeconds = 0.0f;

    platform::RequiredReferences Required() const override;

    /// The end camera outranks the room camera: the brain blends to it over `blendSeconds`.
    void TakeOver();
    /// The end camera goes below every other camera again, and the brain cuts on the next
    /// change, so a new level starts on its play view rather than blending from the end view.
    void StandBy();
};
