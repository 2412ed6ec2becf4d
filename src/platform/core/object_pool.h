#pragma once

#include <vector>

#include "platform/core/object.h"

namespace platform {

class ObjectTemplate;
class Scene;
class SceneObject;

/// Reusable instances of one template (effects that come and go in play), so that a steady
/// frame takes one instead of building it. The scene still owns the objects; the pool keeps
/// handles, and an instance the scene destroyed (a scene load) simply drops out. Instances are
/// roots of the scene.
class ObjectPool {
public:
    /// An idle instance, activated, or a new one built from `recipe`.
    SceneObject& Take(Scene& scene, const ObjectTemplate& recipe);
    /// Builds idle instances until `count` have been made, so that the first `count` taken at
    /// once (in play) are not built then.
    void Reserve(Scene& scene, const ObjectTemplate& recipe, std::size_t count);
    /// Deactivates `object` and keeps it for the next Take.
    void Give(SceneObject& object);
    /// Destroys every instance it made: the idle ones at the end of the frame, those taken
    /// once `takenDelaySeconds` of game time have passed (so an effect playing finishes).
    void DestroyAll(Scene& scene, float takenDelaySeconds = 0.0f);

private:
    std::vector<Ref<SceneObject>> idle_;
    std::vector<Ref<SceneObject>> made_;
};

}  // namespace platform
