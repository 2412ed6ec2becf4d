#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

/// Destroys a scene object, at the end of the frame or after a delay, for binding.
class DestroyHelper : public platform::Component {
public:
    /// The object to destroy; when never set, the component's own object (filled in on first
    /// use). A target that has already been destroyed is not replaced: nothing is destroyed.
    platform::Ref<platform::SceneObject> target;

    void Destroy();
    /// Destroys the target after `delay` seconds of game time.
    void DestroyDelayed(float delay);

private:
    platform::SceneObject* Target();
};
