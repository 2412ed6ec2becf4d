#include "platform/core/scene.h"

#include <algorithm>
#include <iterator>

#include "platform/world.h"

namespace platform {

Scene::Scene(World& world) : world_(&world) {
    // Room for a busy frame's destruction (a run of hits, an effect's parts), so that play
    // does not grow the queues the first time one is that busy.
    constexpr std::size_t kFrameDestructions = 64;
    destroyQueue_.reserve(kFrameDestructions);
    destroyingObjects_.reserve(kFrameDestructions);
    graveyard_.reserve(kFrameDestructions);
    releasingObjects_.reserve(kFrameDestructions);
}

Scene::~Scene() {
    Clear();
}

Scene::BuildScope::~BuildScope() {
    if (--scene_->buildDepth_ == 0) scene_->FlushCreation();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    roots_.push_back(&created);
    if (parent) created.GetTransform().SetParent(parent, false);
    return created;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& recipe, Transform* parent) {
    BuildScope scope(*this);
    SceneObject& root = CreateObject(recipe.Name());
    recipe.Build(root);
    if (parent) root.GetTransform().SetParent(parent, false);
    return root;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& recipe, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
    BuildScope scope(*this);
    SceneObject& root = Instantiate(recipe, parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    return root;
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({Ref<SceneObject>(object), delaySeconds});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.IsAlive()) componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (object.IsAlive()) DestroyNow(object);
}

void Scene::DestroyImmediate(Component& component) {
    if (component.IsAlive()) DestroyComponentNow(component);
}

void Scene::MarkSurvivesLoad(SceneObject& object) {
    object.GetTransform().Root().GetObject().survivesLoad_ = true;
}

void Scene::LoadScene(std::function<void(Scene&)> build) {
    pendingLoad_ = std::move(build);
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (SceneObject* root : roots_)
        if (root->ActiveInHierarchy() && root->Name() == name) return root;
    return nullptr;
}

Camera* Scene::MainCamera() const {
    const RegisteredCamera* found = FindMainCamera();
    return found ? found->camera : nullptr;
}

const Scene::RegisteredCamera* Scene::FindMainCamera() const {
    // Of several, the one on the object that comes first in the scene's object list; the tag
    // is read now, as it may change.
    const RegisteredCamera* found = nullptr;
    for (const RegisteredCamera& entry : cameras_) {
        const Component& camera = *entry.component;
        const SceneObject& object = camera.GetObject();
        if (!object.ActiveInHierarchy() || !object.CompareTag("MainCamera")) continue;
        if (!camera.Enabled() || camera.destroyed_) continue;
        const Component* best = found ? found->component : nullptr;
        if (!best || object.sceneIndex_ < best->GetObject().sceneIndex_ ||
            (&object == &best->GetObject() && ComponentIndex(camera) < ComponentIndex(*best)))
            found = &entry;
    }
    return found;
}

std::size_t Scene::ComponentIndex(const Component& component) {
    const auto& owned = component.GetObject().Components();
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (owned[i].get() == &component) return i;
    return owned.size();
}

void Scene::RegisterCamera(Camera& camera, Component& asComponent) {
    const bool known =
        std::any_of(cameras_.begin(), cameras_.end(),
                    [&](const RegisteredCamera& entry) { return entry.camera == &camera; });
    if (!known) cameras_.push_back({&camera, &asComponent});
}

void Scene::UnregisterCamera(Camera& camera) {
    std::erase_if(cameras_, [&](const RegisteredCamera& entry) { return entry.camera == &camera; });
}

void Scene::Register(Component& component) {
    const Ref<Component> ref(component);
    const int order = component.ExecutionOrder();
    component.serial_ = nextComponentSerial_++;
    auto join = [&](std::vector<Component*>& list, int phase) {
        if (!list.empty() && (!list.back() || list.back()->ExecutionOrder() > order))
            phaseOrderDirty_ = true;
        component.phaseSlots_[phase] = static_cast<std::uint32_t>(list.size());
        list.push_back(&component);
    };
    if (component.phases_ & kPhaseUpdate) join(updaters_, 0);
    if (component.phases_ & kPhaseLateUpdate) join(lateUpdaters_, 1);
    if (component.phases_ & kPhasePhysics) join(physicsSteppers_, 2);
    if (buildDepth_ > 0) {
        pendingCreation_.push_back(ref);
        return;
    }
    RefreshComponent(component);
}

void Scene::RefreshComponent(Component& component) {
    if (component.destroyed_) return;
    const bool live = component.object_->ActiveInHierarchy();
    const Ref<Component> guard(component);
    if (live && !component.created_) {
        if (buildDepth_ > 0) {
            pendingCreation_.push_back(guard);
            return;
        }
        component.created_ = true;
        component.OnCreate();
        if (!guard || component.destroyed_) return;
    }
    const bool shouldBeEnabled = live && component.enabled_ && component.created_;
    if (shouldBeEnabled && !component.enableCalled_) {
        component.enableCalled_ = true;
        if (!component.started_) pendingStart_.push_back(guard);
        component.OnEnable();
    } else if (!shouldBeEnabled && component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
}

void Scene::FlushCreation() {
    // Every component of the build is checked before any of them is created, so a missing
    // reference is reported before it can be used.
    for (const Ref<Component>& pending : pendingCreation_)
        if (const Component* component = pending.Get()) CheckRequiredReferences(*component);
    // Creation callbacks may instantiate more; those join the end of the list.
    for (std::size_t i = 0; i < pendingCreation_.size(); ++i)
        if (Component* component = pendingCreation_[i].Get()) RefreshComponent(*component);
    pendingCreation_.clear();
}

void Scene::RunStarts() {
    while (!pendingStart_.empty()) {
        // The two lists trade buffers, so both keep their capacity from frame to frame.
        std::vector<Ref<Component>>& starting = starting_;
        starting.swap(pendingStart_);
        auto byOrder = [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* left = a.Get();
            const Component* right = b.Get();
            return (left ? left->ExecutionOrder() : 0) < (right ? right->ExecutionOrder() : 0);
        };
        if (!std::is_sorted(starting.begin(), starting.end(), byOrder))
            std::stable_sort(starting.begin(), starting.end(), byOrder);
        for (const auto& ref : starting) {
            Component* component = ref.Get();
            if (!component || component->started_ || !component->enableCalled_) continue;
            component->started_ = true;
            component->OnStart();
        }
        starting.clear();
    }
}

void Scene::SortPhasesByExecutionOrder() {
    // Only between phases: sorting while a phase walks its list would visit entries twice.
    auto byOrder = [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    };
    for (auto* list : {&updaters_, &lateUpdaters_, &physicsSteppers_}) {
        std::erase(*list, nullptr);
        std::stable_sort(list->begin(), list->end(), byOrder);
    }
    phaseOrderDirty_ = false;
    listsDirty_ = false;
    RememberPhaseSlots();
}

void Scene::CompactPhaseLists() {
    for (auto* list : {&updaters_, &lateUpdaters_, &physicsSteppers_}) std::erase(*list, nullptr);
    listsDirty_ = false;
    RememberPhaseSlots();
}

void Scene::RememberPhaseSlots() {
    int phase = 0;
    for (auto* list : {&updaters_, &lateUpdaters_, &physicsSteppers_}) {
        for (std::size_t i = 0; i < list->size(); ++i)
            (*list)[i]->phaseSlots_[phase] = static_cast<std::uint32_t>(i);
        ++phase;
    }
}

void Scene::RunPhase(std::vector<Component*>& list, void (Component::*phase)()) {
    if (phaseDepth_ == 0 && phaseOrderDirty_) SortPhasesByExecutionOrder();
    if (phaseDepth_ == 0 && listsDirty_) CompactPhaseLists();
    ++phaseDepth_;
    // Entries are cleared (not erased) when their component is destroyed, so indices hold
    // while callbacks add components; those wait for their start in the next frame anyway.
    // A component woken into the list while it is walked moves the walk along (WakeUpdates).
    std::size_t i = 0;
    const bool tracked = walkCount_ < kMaxWalks;
    if (tracked) walks_[walkCount_++] = {&list, &i};
    for (; i < list.size(); ++i) {
        Component* component = list[i];
        if (component && component->started_ && component->enableCalled_) (component->*phase)();
    }
    if (tracked) --walkCount_;
    --phaseDepth_;
    if (phaseDepth_ == 0 && listsDirty_) CompactPhaseLists();
}

void Scene::SleepUpdates(Component& component) {
    Sleep(component, updaters_, 0);
}

void Scene::WakeUpdates(Component& component) {
    Wake(component, updaters_, 0);
}

void Scene::WakeLateUpdates(Component& component) {
    Wake(component, lateUpdaters_, 1);
}

void Scene::SleepLateUpdatesOutOfSight(Component& component, const glm::vec3& position,
                                       float reach) {
    if (component.sleeping_) return;
    Sleep(component, lateUpdaters_, 1);
    if (!component.sleeping_) return;
    newSleepers_.push_back({position.z, reach, position, Ref<Component>(component)});
}

void Scene::ReserveObjects(std::size_t more) {
    if (objects_.capacity() < objects_.size() + more) objects_.reserve(objects_.size() + more);
}

void Scene::ReserveSightSleepers(std::size_t count) {
    count = std::max(count, sleepers_.size() + newSleepers_.size());
    sleepers_.reserve(count);
    newSleepers_.reserve(count);
    mergedSleepers_.reserve(count);
}

void Scene::Sleep(Component& component, std::vector<Component*>& list, int phase) {
    const std::uint32_t slot = component.phaseSlots_[phase];
    if (component.sleeping_ || slot >= list.size() || list[slot] != &component) return;
    list[slot] = nullptr;
    listsDirty_ = true;
    component.sleeping_ = true;
}

void Scene::Wake(Component& component, std::vector<Component*>& list, int phase) {
    if (!component.sleeping_ || component.destroyed_) return;
    component.sleeping_ = false;
    // Back where it was: the list runs by execution order, then registration order. Cleared
    // entries are skipped over while searching.
    const int order = component.ExecutionOrder();
    auto before = [&](const Component* other) {
        const int otherOrder = other->ExecutionOrder();
        return otherOrder < order || (otherOrder == order && other->serial_ < component.serial_);
    };
    std::size_t low = 0;
    std::size_t high = list.size();
    if (phaseOrderDirty_) {
        low = high;  // not sorted yet: the coming sort puts it in its place
    } else {
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            std::size_t probe = mid;
            while (probe < high && !list[probe]) ++probe;
            if (probe == high) {
                high = mid;
            } else if (before(list[probe])) {
                low = probe + 1;
            } else {
                high = mid;
            }
        }
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(low), &component);
    for (std::size_t i = low; i < list.size(); ++i)
        if (list[i]) list[i]->phaseSlots_[phase] = static_cast<std::uint32_t>(i);
    // A walk that has passed the place goes on from the same component.
    for (std::size_t w = 0; w < walkCount_; ++w)
        if (walks_[w].list == &list && *walks_[w].index >= low) ++*walks_[w].index;
}

void Scene::WakeSleepersInSight() {
    if (!newSleepers_.empty()) {
        // Sorted along z in one merge a frame, into a list that keeps its capacity.
        auto byZ = [](const SightSleeper& a, const SightSleeper& b) { return a.z < b.z; };
        std::sort(newSleepers_.begin(), newSleepers_.end(), byZ);
        mergedSleepers_.clear();
        mergedSleepers_.reserve(sleepers_.size() + newSleepers_.size());
        std::merge(sleepers_.begin(), sleepers_.end(), newSleepers_.begin(), newSleepers_.end(),
                   std::back_inserter(mergedSleepers_), byZ);
        sleepers_.swap(mergedSleepers_);
        // Only a bound of the search: the reach of a sleeper that has left may stay in it.
        for (const SightSleeper& sleeper : newSleepers_)
            maxSleeperReach_ = std::max(maxSleeperReach_, sleeper.reach);
        newSleepers_.clear();
    }
    if (sleepers_.empty()) return;
    const RegisteredCamera* camera = FindMainCamera();
    if (!camera) return;
    const glm::vec3 eye = camera->component->GetTransform().Position();
    auto first =
        std::lower_bound(sleepers_.begin(), sleepers_.end(), eye.z - maxSleeperReach_,
                         [](const SightSleeper& sleeper, float z) { return sleeper.z < z; });
    auto last = first;
    bool woke = false;
    for (; last != sleepers_.end() && last->z <= eye.z + maxSleeperReach_; ++last) {
        Component* component = last->component.Get();
        // Woken another way (enabled again, destroyed) since it fell asleep: drop the entry.
        if (!component || !component->sleeping_) {
            last->component.Reset();
            woke = true;
            continue;
        }
        const glm::vec3 offset = last->position - eye;
        if (glm::dot(offset, offset) > last->reach * last->reach) continue;
        Wake(*component, lateUpdaters_, 1);
        last->component.Reset();
        woke = true;
    }
    if (woke)
        sleepers_.erase(std::remove_if(first, last,
                                       [](const SightSleeper& sleeper) {
                                           return sleeper.component.Id().IsNone();
                                       }),
                        last);
}

void Scene::RunPhysicsSteps() {
    RunPhase(physicsSteppers_, &Component::OnPhysicsStep);
}
void Scene::RunUpdates() {
    RunPhase(updaters_, &Component::OnUpdate);
}
void Scene::RunLateUpdates() {
    WakeSleepersInSight();
    RunPhase(lateUpdaters_, &Component::OnLateUpdate);
}

void Scene::Unlist(Component& component) {
    // The slot is cleared; the lists are compacted once, before the next phase walks them.
    auto clear = [&](std::vector<Component*>& list, int phase) {
        const std::uint32_t slot = component.phaseSlots_[phase];
        if (slot < list.size() && list[slot] == &component) {
            list[slot] = nullptr;
            listsDirty_ = true;
        }
    };
    component.sleeping_ = false;
    if (component.phases_ & kPhaseUpdate) clear(updaters_, 0);
    if (component.phases_ & kPhaseLateUpdate) clear(lateUpdaters_, 1);
    if (component.phases_ & kPhasePhysics) clear(physicsSteppers_, 2);
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
    component.destroyed_ = true;
    if (component.created_) component.OnDestroy();
    world_->Routines().StopAll(component);
    Unlist(component);
    component.Unregister();
    auto& owned = component.object_->components_;
    auto found = std::find_if(owned.begin(), owned.end(),
                              [&](const auto& entry) { return entry.get() == &component; });
    if (found != owned.end()) {
        graveyardComponents_.push_back(std::move(*found));
        owned.erase(found);
    }
}

void Scene::DestroyNow(SceneObject& object) {
    if (!object.IsAlive() || object.destroying_) return;
    object.destroying_ = true;
    // Disable and destroy the components of the whole subtree, parents first, then let go of
    // the memory at a safe point: handles go missing now, pointers on the stack stay valid.
    const Ref<SceneObject> self(object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.enableCalled_) {
            component.enableCalled_ = false;
            component.OnDisable();
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.destroyed_) continue;
        component.destroyed_ = true;
        if (component.created_) component.OnDestroy();
        world_->Routines().StopAll(component);
    }
    // The children are copied first (releasing one takes it out of the list) onto a stack
    // shared by the nested calls: each call uses the entries above where it began.
    const std::size_t first = destroyChildren_.size();
    for (Transform* child : object.transform_.Children())
        destroyChildren_.push_back(&child->GetObject());
    const std::size_t end = destroyChildren_.size();
    for (std::size_t i = first; i < end; ++i) DestroyNow(*destroyChildren_[i]);
    destroyChildren_.resize(first);
    ReleaseObject(object);
}

void Scene::ReleaseObject(SceneObject& object) {
    for (auto& component : object.components_) {
        Unlist(*component);
        component->Unregister();
    }
    Transform& transform = object.transform_;
    if (transform.parent_) {
        transform.LeaveParent();
    } else if (auto root = std::find(roots_.begin(), roots_.end(), &object); root != roots_.end()) {
        roots_.erase(root);
    }
    for (Transform* child : transform.children_)
        if (child) child->parent_ = nullptr;
    transform.children_.clear();
    transform.holes_ = 0;
    transform.Unregister();
    object.Unregister();

    const std::size_t index = object.sceneIndex_;
    graveyard_.push_back(std::move(objects_[index]));
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
}

void Scene::RootChanged(SceneObject& object, bool isRoot) {
    // From the back: an object made under a parent was the last root until a moment ago.
    auto found = std::find(roots_.rbegin(), roots_.rend(), &object);
    if (isRoot && found == roots_.rend()) roots_.push_back(&object);
    if (!isRoot && found != roots_.rend()) roots_.erase(std::next(found).base());
}

void Scene::EndOfFrame(float gameDelta) {
    // The slack keeps thirty 1/60 s steps equal to half a second despite float rounding.
    constexpr float kSlack = 1e-5f;
    for (auto& delayed : delayedDestroy_) {
        delayed.secondsLeft -= gameDelta;
        if (delayed.secondsLeft <= kSlack)
            if (SceneObject* object = delayed.object.Get()) Destroy(*object);
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& delayed) {
        return delayed.secondsLeft <= kSlack || !delayed.object;
    });

    // Destruction callbacks may ask for more destruction; keep going until nothing is left.
    // The queues trade buffers with the lists being worked through, so that both keep their
    // capacity and a steady frame that destroys something does not allocate.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        destroyingComponents_.swap(componentDestroyQueue_);
        for (const auto& ref : destroyingComponents_)
            if (Component* component = ref.Get()) DestroyComponentNow(*component);
        destroyingComponents_.clear();
        destroyingObjects_.swap(destroyQueue_);
        for (const auto& ref : destroyingObjects_)
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
        destroyingObjects_.clear();
    }

    if (pendingLoad_) {
        auto build = std::move(pendingLoad_);
        pendingLoad_ = nullptr;
        std::vector<Ref<SceneObject>> doomed;
        for (SceneObject* root : roots_)
            if (!root->survivesLoad_) doomed.emplace_back(*root);
        for (const auto& ref : doomed)
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
        BuildScope scope(*this);
        build(*this);
    }
    ReleaseGraveyard();
}

void Scene::ReleaseGraveyard() {
    // Releasing memory can run destructors that destroy nothing further, so a swap suffices.
    // The graveyards trade buffers with these lists, so both keep their capacity. Components
    // go first, as before.
    releasingComponents_.swap(graveyardComponents_);
    releasingComponents_.clear();
    releasingObjects_.swap(graveyard_);
    releasingObjects_.clear();
}

void Scene::ForEachLiveComponent(const std::function<void(Component&)>& call) {
    // Collected first: a callback may create or destroy components.
    CountWalk();
    std::vector<Ref<Component>> listeners;
    for (const auto& object : objects_)
        if (object->ActiveInHierarchy())
            for (const auto& component : object->Components())
                if (component->IsActiveAndEnabled()) listeners.emplace_back(*component);
    for (const auto& ref : listeners)
        if (Component* component = ref.Get()) call(*component);
}

void Scene::BroadcastApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationQuit() {
    ForEachLiveComponent([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::Clear() {
    while (!roots_.empty()) DestroyNow(*roots_.back());
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroy_.clear();
    pendingCreation_.clear();
    pendingStart_.clear();
    ReleaseGraveyard();
}

}  // namespace platform
