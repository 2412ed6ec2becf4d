#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace Varnock {

/// Position and rotation changes of a transform as handlers for designer-bound callbacks.
/// Every handler acts on `target`, which is the component's own transform when left empty.
// Spelt as the design spells it; kept on purpose.
class TransfomInspectorAdapter : public platform::Component {
public:
    platform::Ref<platform::Transform> target;

    void OnStart() override;

    /// Replaces the remembered position (first the target's world position on its first frame).
    void SetStartPosition(glm::vec3 position) { _startPosition = position; }
    /// World position <- the remembered position.
    void ResetStartPosition();
    /// Local position <- the remembered position (the same vector, used as a local one).
    void ResetStartLocalPosition();
    void ResetPosition();
    void ResetLocalPosition();
    void MoveTo(glm::vec3 destination);
    void MoveToLocal(glm::vec3 destination);
    void ResetRotation();
    void ResetLocalRotation();
    /// World rotation <- Euler angles in degrees.
    void RotateTo(glm::vec3 rotation);
    void RotateToLocal(glm::vec3 rotation);

private:
    platform::Transform* Target();

    glm::vec3 _startPosition{0.0f};
};

}  // namespace Varnock
