/*
 * Checks the build kind once, at creation, and has the scene destroy the object.
 */
#include "utility/destroy_on_release_build.h"

#include "platform/core/scene.h"
#include "platform/world.h"

void DestroyOnReleaseBuild::OnCreate() {
    if (!GetWorld().IsDevelopmentBuild()) GetScene().Destroy(GetObject());
}
