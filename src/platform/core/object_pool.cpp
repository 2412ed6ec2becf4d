/*
 * Hands out scene objects built from a template and takes them back, deactivated, for reuse. made_
 * tracks the instances built here, taken or idle, while idle_ is a last-in, first-out stack of
 * those given back. Both hold handles, so an object destroyed elsewhere is skipped or pruned when
 * met.
 */
#include "platform/core/object_pool.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace platform {

SceneObject& ObjectPool::Take(Scene& scene, const ObjectTemplate& recipe) {
    while (!idle_.empty()) {
        SceneObject* object = idle_.back().Get();
        idle_.pop_back();
        if (!object) continue;
        object->SetActive(true);
        return *object;
    }
    SceneObject& made = scene.Instantiate(recipe);
    std::erase_if(made_, [](const Ref<SceneObject>& ref) { return !ref.IsValid(); });
    made_.emplace_back(made);
    // Room for all of them to be idle at once: giving one back never allocates.
    idle_.reserve(made_.capacity());
    return made;
}

void ObjectPool::Reserve(Scene& scene, const ObjectTemplate& recipe, std::size_t count) {
    std::erase_if(made_, [](const Ref<SceneObject>& ref) { return !ref.IsValid(); });
    made_.reserve(count);
    idle_.reserve(count);
    // Taken instances count too: with a count of 5 and 3 still alive, two are built.
    while (made_.size() < count) {
        SceneObject& made = scene.Instantiate(recipe);
        made_.emplace_back(made);
        Give(made);
    }
}

void ObjectPool::Give(SceneObject& object) {
    object.SetActive(false);
    idle_.emplace_back(object);
}

void ObjectPool::DestroyAll(Scene& scene, float takenDelaySeconds) {
    for (const Ref<SceneObject>& ref : made_)
        if (SceneObject* object = ref.Get())
            scene.Destroy(*object, object->ActiveSelf() ? takenDelaySeconds : 0.0f);
    made_.clear();
    idle_.clear();
}

}  // namespace platform
