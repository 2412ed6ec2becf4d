#include "platform/core/required_references.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace platform {
namespace {

std::string ClassName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// The object's path from its root, so that two objects of one name can be told apart.
std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent;
         parent = parent->Parent())
        path = parent->GetObject().Name() + "/" + path;
    return path;
}

}  // namespace

std::string MissingReferences(const Component& component) {
    std::string missing;
    for (const RequiredReference& reference : component.Required()) {
        if (reference.set) continue;
        if (!missing.empty()) missing += "\n";
        missing += ObjectPath(component.GetObject()) + ": " + ClassName(component) + "." +
                   reference.field + " is required but not set";
    }
    return missing;
}

void CheckRequiredReferences(const Component& component) {
    const std::string missing = MissingReferences(component);
    if (missing.empty()) return;
    // Straight to the error stream: a log capture must not swallow the reason for the abort.
    std::fprintf(stderr, "composition fault: %s\n", missing.c_str());
    std::abort();
}

}  // namespace platform
