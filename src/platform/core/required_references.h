#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;

/// One field a component cannot work without, and whether the composition set it.
struct RequiredReference {
    const char* field;
    bool set;
};
using RequiredReferences = std::vector<RequiredReference>;

/// Entries of a component's list of required references: `{Require("door", door), ...}`.
template <class T>
RequiredReference Require(const char* field, const T* pointer) {
    return {field, pointer != nullptr};
}
template <class T>
RequiredReference Require(const char* field, const Ref<T>& handle) {
    return {field, handle.IsValid()};
}
template <class T>
RequiredReference Require(const char* field, const std::shared_ptr<T>& pointer) {
    return {field, pointer != nullptr};
}

/// "Door/Opening: DoorDetection.coolness" for every required reference of `component` that is
/// not set, one per line; empty when all are set.
std::string MissingReferences(const Component& component);

/// A missing required reference is a fault in the composition, not in outside input: the scene
/// reports it once, when a build (the composition's scene, a template instance) closes, before
/// any component of the build runs. The game logs the message and aborts, so no frame runs on a
/// half-wired scene; tests see the same message in a death test.
void CheckRequiredReferences(const Component& component);

}  // namespace platform
