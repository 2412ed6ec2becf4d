/*
 * Both destroy calls get their object from Target, which fills an unset reference, and do nothing
 * when it yields null.
 */
#include "utility/destroy_helper.h"

#include "platform/core/scene.h"

platform::SceneObject* DestroyHelper::Target() {
    if (target.Id().IsNone()) target = GetObject();
    return target.Get();
}

void DestroyHelper::Destroy() {
    if (platform::SceneObject* object = Target()) GetScene().Destroy(*object);
}

void DestroyHelper::DestroyDelayed(float delay) {
    if (platform::SceneObject* object = Target()) GetScene().Destroy(*object, delay);
}
