#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace platform {
class VirtualCamera;
}

/// Hands the view to the end camera when the track ends and gives it back when the next level
/// is set up, with the priorities of the camera rig.
class EndCameraSwitch : public platform::Component {
public:
    /// The end camera. Required.
    platform::Ref<platform::VirtualCamera> endCamera;

    platform::RequiredReferences Required() const override;

    /// The end camera outranks the room camera: the brain blends to it.
    void TakeOver();
    /// The end camera goes below every other camera again.
    void StandBy();
};
