#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace platform

/// Gold chevrons along the red carpet, pointing the way the door runs, so that the floor shows
/// the speed. The street's mesh is one unit long, stretched to the track's length; the chevrons
/// must keep their shape, so this lays one mesh of them over the stretched length whenever it
/// changes (at a level's placement, never in a steady frame). Sits on the object that draws them,
/// a sibling of the street.
class CarpetPattern : public platform::Component {
public:
    /// The stretched street. Required.
    platform::Ref<platform::Transform> street;
    /// Width of the chevrons across the carpet, and the gap from one to the next.
    float width = 2.0f;
    float spacing = 3.0f;

    platform::RequiredReferences Required() const override;
    void OnLateUpdate() override;

    /// The length the chevrons were last laid over.
    float LaidLength() const { return laid_; }

private:
    float laid_ = -1.0f;
};
