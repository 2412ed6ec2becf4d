/*
 * Reaches the scene, world and transform through the owning object, and hands routines to the
 * world's scheduler with this component as their owner.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/world.h"

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

// Setting the current value again does nothing; a destroyed component still stores the flag but no
// longer reaches the scene.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!destroyed_) GetScene().RefreshComponent(*this);
}

// Reads the recorded enable state, not enabled_, so it also reflects whether the object is active.
bool Component::IsActiveAndEnabled() const {
    return enableCalled_ && !destroyed_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAll(*this);
}

}  // namespace platform
