#include "platform/core/scene_object.h"

#include "platform/core/scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

World& SceneObject::GetWorld() const {
    return scene_->GetWorld();
}

void SceneObject::CountWalk() const {
    scene_->CountWalk();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t phases) {
    Component& added = *component;
    added.object_ = this;
    added.phases_ = phases;
    components_.push_back(std::move(component));
    scene_->Register(added);
}

void SceneObject::RefreshActivation() {
    if (!IsAlive()) return;
    const Transform* parent = transform_.Parent();
    const bool active = activeSelf_ && (!parent || parent->GetObject().activeInHierarchy_);
    const bool changed = active != activeInHierarchy_;
    activeInHierarchy_ = active;
    if (!changed) return;

    // Callbacks may add components or destroy things; walk by index. A destroyed object keeps
    // its memory until the end of the frame, so asking it whether it is alive is safe (and
    // cheaper than a handle's look-up, which matters when thousands of items go idle at once).
    for (std::size_t i = 0; i < components_.size() && IsAlive(); ++i)
        scene_->RefreshComponent(*components_[i]);
    if (!IsAlive()) return;
    // The children go onto a stack shared by the nested calls (each uses the entries above
    // where it began). Nothing is allocated once the stack has grown to the deepest
    // hierarchy's size.
    std::vector<SceneObject*>& stack = scene_->activationStack_;
    const std::size_t first = stack.size();
    for (Transform* child : transform_.Children()) stack.push_back(&child->GetObject());
    const std::size_t end = stack.size();
    for (std::size_t i = first; i < end; ++i) stack[i]->RefreshActivation();
    stack.resize(first);
}

}  // namespace platform
