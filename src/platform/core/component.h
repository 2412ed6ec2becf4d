#pragma once

#include <cstdint>

#include "platform/core/object.h"
#include "platform/core/required_references.h"
#include "platform/core/routine.h"

namespace platform {

class Collider;
class SceneObject;
class Scene;
class Transform;
class World;

/// The engine kinds that frame code looks for among an object's components. A component knows
/// its kind from its constructor, so finding the particle systems of a subtree or the post
/// passes of a camera is a compare, not a dynamic_cast through every component.
enum class ComponentKind : std::uint8_t {
    Other,
    Renderer,
    ParticleSystem,
    Graphic,
    Canvas,
    PostPass,
    CameraExtension,
};

/// Base of every behaviour attached to a scene object. The object owns its components.
///
/// Lifecycle, in the order the scene calls it:
/// - OnCreate: once, when the component first exists in an active hierarchy (after the whole
///   template or build step that made it has run, so its fields are already set);
/// - OnEnable / OnDisable: each time it becomes active-and-enabled, or stops being so;
/// - OnStart: once, at the start of the first frame in which it is active-and-enabled;
/// - OnUpdate, OnLateUpdate, OnPhysicsStep: every frame while active-and-enabled and started;
///   only components whose class overrides a phase are visited in it;
/// - OnDestroy: once, when its object (or it) is destroyed, after OnDisable.
/// Routines started on the component end when it is destroyed or its object is deactivated.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// Which engine base class this component derives from (Other for game behaviours).
    ComponentKind Kind() const { return kind_; }

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    World& GetWorld() const;

    /// Switches the per-frame updates (and OnEnable/OnDisable) on and off.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Runs the routine's first step now; later steps run in the frame routine phase.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A collider began to overlap a trigger of this object (or this object's trigger).
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The application is quitting (World::Quit), before the scene is torn down.
    virtual void OnApplicationQuit() {}

    /// The references this component cannot work without (see required_references.h). The
    /// scene checks them when the build that made the component closes.
    virtual RequiredReferences Required() const { return {}; }

    /// Order of this component within every frame phase (start, physics, update, late update):
    /// lower runs first, equal orders keep their registration order. Default 0.
    virtual int ExecutionOrder() const { return 0; }

protected:
    /// For the engine base classes that frame code finds by kind.
    explicit Component(ComponentKind kind) : kind_(kind) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    ComponentKind kind_ = ComponentKind::Other;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::uint8_t phases_ = 0;
    // Where it sits in the scene's update, late update and physics lists, so that leaving
    // them is one store.
    std::uint32_t phaseSlots_[3] = {0, 0, 0};
    // Registration order, for putting a woken component back in its place.
    std::uint64_t serial_ = 0;
    // Out of the update list until woken (Scene::SleepUpdates).
    bool sleeping_ = false;
};

/// Bit flags of the per-frame phases a component class takes part in.
enum FramePhase : std::uint8_t {
    kPhaseUpdate = 1,
    kPhaseLateUpdate = 2,
    kPhasePhysics = 4,
};

/// The phases that T overrides, found at compile time: a class that does not override OnUpdate
/// costs nothing in the update phase.
template <class T>
constexpr std::uint8_t PhasesOf() {
    std::uint8_t phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), decltype(&Component::OnUpdate)>)
        phases |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), decltype(&Component::OnLateUpdate)>)
        phases |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>)
        phases |= kPhasePhysics;
    return phases;
}

}  // namespace platform
