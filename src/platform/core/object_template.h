#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class SceneObject;

/// A recipe that builds a fresh hierarchy: instantiating creates the root object, runs the
/// recipe on it (adding components and children, setting the root's local pose) and places the
/// result. References the recipe makes between the new objects point inside the new copy.
class ObjectTemplate {
public:
    using Recipe = std::function<void(SceneObject& root)>;

    ObjectTemplate(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& Name() const { return name_; }
    void Build(SceneObject& root) const {
        if (recipe_) recipe_(root);
    }

private:
    std::string name_;
    Recipe recipe_;
};

/// Templates are content: loaded once, shared by every list and component that names them.
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(std::string name, ObjectTemplate::Recipe recipe) {
    return std::make_shared<const ObjectTemplate>(std::move(name), std::move(recipe));
}

}  // namespace platform
