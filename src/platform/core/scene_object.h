#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/block_pool.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;
class World;

/// A node of the scene graph: name, tag, layer, active flag, its transform and its components.
/// The scene owns scene objects; an object owns its components and (through its transform) its
/// ordered children. Create objects with Scene::CreateObject or by instantiating a template.
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const;
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; components below get OnEnable/OnDisable.
    void SetActive(bool active);

    /// Attaches a new component; returns it. Its OnCreate runs now if the object is active and
    /// no template build is under way, otherwise when the build ends or the object activates.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), PhasesOf<T>());
        return result;
    }

    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_)
                return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }
    /// This object's or the first descendant's component of type T, depth-first in child order,
    /// self first. Inactive objects count only when `includeInactive` is set.
    /// Each call counts as a walk of the scene (Scene::WalkCount).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        CountWalk();
        return FindInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        CountWalk();
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    /// This object's or the nearest ancestor's component of type T, or nullptr.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &transform_; at; at = at->Parent())
            if (T* found = at->GetObject().GetComponent<T>()) return found;
        return nullptr;
    }

    /// An object's components, in the order they were added (a list from the block pool).
    using ComponentList =
        std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, std::uint8_t phases);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_)
                out.push_back(typed);
    }
    template <class T>
    T* FindInChildren(bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.Children())
            if (T* found = child->GetObject().FindInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    void CountWalk() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_.Children())
            child->GetObject().CollectInChildren(out, includeInactive);
    }
    /// Recomputes active-in-hierarchy below this object after an activation or re-parenting,
    /// calling the components' enable and disable moments.
    void RefreshActivation();

    // What an activation walk reads comes first, next to the transform's parent and children:
    // showing or hiding thousands of objects touches as few cache lines as it can.
    Scene* scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoad_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    int layer_ = 0;
    ComponentList components_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::size_t sceneIndex_ = 0;
};

}  // namespace platform
