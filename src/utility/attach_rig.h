#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Varnock {

/// On its first frame moves the bones of a prop onto the joints of the same names under a
/// parent skeleton: each bone (every transform of the prop without a mesh renderer, the prop's
/// root included) is renamed "<prop>_<bone>", re-parented under its joint and zeroed there.
/// A bone without a joint is reported with a warning and left in place.
class AttachRig : public platform::Component {
public:
    /// Root of the skeleton whose joints receive the bones.
    platform::Ref<platform::Transform> _parentJoint;
    /// Root of the prop whose bones are attached.
    platform::Ref<platform::Transform> _prop;

    void OnStart() override;
};

}  // namespace Varnock
