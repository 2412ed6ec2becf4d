#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object_template.h"
#include "platform/core/scene_object.h"

namespace platform {

class Camera;
class World;

/// The scene graph: owns every scene object, keeps the root objects in order, runs the
/// components' lifecycle phases for the world, and defers structural changes (destruction,
/// scene loads) to the end of the frame.
class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& GetWorld() const { return *world_; }

    /// A new empty object, a root or a child of `parent` (at the parent's origin).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds the template; under `parent` its local pose is kept relative to the parent.
    SceneObject& Instantiate(const ObjectTemplate& recipe, Transform* parent = nullptr);
    /// Builds the template and puts its root at a world position and rotation.
    SceneObject& Instantiate(const ObjectTemplate& recipe, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);

    /// Destroys the object and its children at the end of this frame, or once `delaySeconds`
    /// of game time have passed. Handles stay valid until then.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    /// Destroys at once: OnDisable and OnDestroy run inside the call; handles go missing.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    /// Keeps the object (a root) alive across LoadScene.
    void MarkSurvivesLoad(SceneObject& object);
    /// At the end of this frame destroys every root not marked to survive, then runs `build`.
    void LoadScene(std::function<void(Scene&)> build);

    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    /// Every component of type T in the scene, in creation order; inactive ones only if asked.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = true) const {
        CountWalk();
        std::vector<T*> result;
        for (const auto& object : objects_) {
            if (!includeInactive && !object->ActiveInHierarchy()) continue;
            object->AppendComponents(result);
        }
        return result;
    }
    /// The first active and enabled component of type T, or nullptr.
    template <class T>
    T* FindFirst() const {
        CountWalk();
        for (const auto& object : objects_) {
            if (!object->ActiveInHierarchy()) continue;
            for (const auto& component : object->Components())
                if (auto* typed = dynamic_cast<T*>(component.get());
                    typed && component->Enabled() && !component->destroyed_)
                    return typed;
        }
        return nullptr;
    }
    /// The first active root object named `name`, or nullptr.
    SceneObject* FindRoot(const std::string& name) const;
    /// The first enabled camera on an active object tagged "MainCamera", or nullptr. Looks
    /// only at the enabled cameras (they register themselves), not at the scene.
    Camera* MainCamera() const;
    /// Takes a component out of the update phase until WakeUpdates (a sleeping animator); it
    /// comes back at its place in the phase's order, also while the phase runs.
    void SleepUpdates(Component& component);
    void WakeUpdates(Component& component);
    /// Takes a component out of the late-update phase until the main camera comes within
    /// `reach` of `position` (it is not expected to move meanwhile), or WakeLateUpdates. For
    /// work that only changes how things look. A frame looks only at the sleepers near the
    /// camera along z, so thousands asleep cost nothing a frame.
    void SleepLateUpdatesOutOfSight(Component& component, const glm::vec3& position, float reach);
    void WakeLateUpdates(Component& component);
    /// Room for `count` late updaters asleep out of sight, so that bodies falling asleep in
    /// play never grow the lists (a level's layout reserves for its items).
    void ReserveSightSleepers(std::size_t count);

    /// Room for `more` scene objects beyond those in the scene, so that building them does not
    /// grow the scene's list (a level's layout reserves for its items once it knows their
    /// size; Object::ReserveFor does the same for the table of engine objects).
    void ReserveObjects(std::size_t more);

    /// Walks of the scene or of a subtree so far: FindAll, FindFirst, a SceneObject's
    /// GetComponentInChildren and GetComponentsInChildren, and the broadcasts each count one.
    /// A steady frame of the game makes none (the benchmarks read it).
    std::uint64_t WalkCount() const { return sceneWalks_; }
    void CountWalk() const { ++sceneWalks_; }

    /// Called by cameras when they are enabled and disabled. A camera hands itself in both as
    /// a camera and as a component, so the scene answers MainCamera without knowing cameras.
    void RegisterCamera(Camera& camera, Component& asComponent);
    void UnregisterCamera(Camera& camera);

    /// Who hears of the moves of transforms with move watchers (the physics world).
    void SetMoveListener(MoveListener* listener) { moveListener_ = listener; }
    MoveListener* GetMoveListener() const { return moveListener_; }

    /// While a build scope is open, new components are created but their OnCreate and
    /// OnEnable wait until the outermost scope closes, so recipes can set fields first.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(&scene) { ++scene_->buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene* scene_;
    };

    // Frame phases, run by the world in the documented frame order.
    void RunStarts();
    void RunPhysicsSteps();
    void RunUpdates();
    void RunLateUpdates();
    /// Delayed and deferred destruction, then a requested scene load.
    void EndOfFrame(float gameDelta);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();
    /// Destroys every object at once (world shutdown).
    void Clear();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void ComponentBecameLive(Component& component);
    void RefreshComponent(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(SceneObject& object);
    void RootChanged(SceneObject& object, bool isRoot);
    void RunPhase(std::vector<Component*>& list, void (Component::*phase)());
    void FlushCreation();
    void Unlist(Component& component);
    void ReleaseGraveyard();
    void ForEachLiveComponent(const std::function<void(Component&)>& call);
    void SortPhasesByExecutionOrder();
    void Sleep(Component& component, std::vector<Component*>& list, int phase);
    void Wake(Component& component, std::vector<Component*>& list, int phase);
    void WakeSleepersInSight();
    void CompactPhaseLists();
    static std::size_t ComponentIndex(const Component& component);
    void RememberPhaseSlots();

    World* world_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> physicsSteppers_;
    struct RegisteredCamera {
        Camera* camera;
        Component* component;
    };
    std::vector<RegisteredCamera> cameras_;
    MoveListener* moveListener_ = nullptr;
    const RegisteredCamera* FindMainCamera() const;
    std::vector<Ref<Component>> pendingCreation_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        float secondsLeft;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::function<void(Scene&)> pendingLoad_;
    // Objects destroyed at once wait here until the end of the frame, so that a callback that
    // destroyed its own object can still return through it.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    // Working lists that trade buffers with the queues above, kept so that a steady frame
    // that starts or destroys something does not allocate.
    std::vector<Ref<Component>> starting_;
    std::vector<Ref<SceneObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;
    std::vector<std::unique_ptr<SceneObject>> releasingObjects_;
    std::vector<std::unique_ptr<Component>> releasingComponents_;
    // Children of the objects being destroyed, a stack shared by nested DestroyNow calls.
    std::vector<SceneObject*> destroyChildren_;
    // Children of the objects whose activation is being refreshed, shared the same way.
    std::vector<SceneObject*> activationStack_;
    int buildDepth_ = 0;
    int phaseDepth_ = 0;
    bool listsDirty_ = false;
    std::uint64_t nextComponentSerial_ = 1;
    // The phase walks under way (nested phases are rare), so a wake can keep them in step.
    struct Walk {
        std::vector<Component*>* list;
        std::size_t* index;
    };
    static constexpr std::size_t kMaxWalks = 8;
    Walk walks_[kMaxWalks] = {};
    std::size_t walkCount_ = 0;
    mutable std::uint64_t sceneWalks_ = 0;
    // Late updaters asleep until the camera comes near, sorted along z; those that fell asleep
    // this frame wait in newSleepers_ until the next late phase merges them in.
    struct SightSleeper {
        float z;
        float reach;
        glm::vec3 position;
        Ref<Component> component;
    };
    std::vector<SightSleeper> sleepers_;
    std::vector<SightSleeper> newSleepers_;
    std::vector<SightSleeper> mergedSleepers_;
    float maxSleeperReach_ = 0.0f;
    // Set when a component joined a phase list behind one of a higher execution order.
    bool phaseOrderDirty_ = false;
};

}  // namespace platform
