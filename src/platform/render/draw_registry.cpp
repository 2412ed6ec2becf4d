#include "platform/render/draw_registry.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {

int Depth(const Transform* transform) {
    int depth = 0;
    for (const Transform* at = transform->Parent(); at; at = at->Parent()) ++depth;
    return depth;
}

std::size_t ComponentIndex(const Component& component) {
    const auto& owned = component.GetObject().Components();
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (owned[i].get() == &component) return i;
    return owned.size();
}

}  // namespace

bool PrecedesInHierarchy(const Component& a, const Component& b) {
    if (&a.GetObject() == &b.GetObject()) return ComponentIndex(a) < ComponentIndex(b);
    return PrecedesInHierarchy(a.GetTransform(), b.GetTransform());
}

bool PrecedesInHierarchy(const Transform& a, const Transform& b) {
    const Transform* left = &a;
    const Transform* right = &b;
    if (left == right) return false;
    int leftDepth = Depth(left);
    int rightDepth = Depth(right);
    // Up to the same depth; an ancestor's components come before everything below it.
    for (; leftDepth > rightDepth; --leftDepth) left = left->Parent();
    if (left == right) return false;
    for (; rightDepth > leftDepth; --rightDepth) right = right->Parent();
    if (left == right) return true;
    // Then up to the two siblings (or roots) under the first common ancestor.
    while (left->Parent() != right->Parent()) {
        left = left->Parent();
        right = right->Parent();
    }
    return left->SiblingIndex() < right->SiblingIndex();
}

template <class T>
void DrawRegistry::OrderedList<T>::Add(T& member) {
    if (member.drawSlot_ < members_.size() && members_[member.drawSlot_] == &member) return;
    // Full: the slots of those that left make room when they are a quarter or more of the list,
    // else the list grows. Either way an addition is constant time on average.
    if (members_.size() == members_.capacity() && holes_ * 4 >= members_.size()) Compact();
    member.drawSlot_ = static_cast<std::uint32_t>(members_.size());
    members_.push_back(&member);
    joined_ = true;
}

template <class T>
void DrawRegistry::OrderedList<T>::Remove(T& member) {
    // The slot is cleared; the list is compacted on its next read or when an addition finds
    // it full, never here: a compaction writes the slot of every member left, and doing that
    // while a long track is cleared would touch thousands of renderers that are not leaving.
    if (member.drawSlot_ >= members_.size() || members_[member.drawSlot_] != &member) return;
    members_[member.drawSlot_] = nullptr;
    ++holes_;
}

template <class T>
void DrawRegistry::OrderedList<T>::Compact() {
    std::erase(members_, nullptr);
    holes_ = 0;
    RememberSlots();
}

template <class T>
std::span<T* const> DrawRegistry::OrderedList<T>::Ordered() {
    if (holes_ > 0) Compact();
    const auto precedes = [](const T* a, const T* b) { return PrecedesInHierarchy(*a, *b); };
    // The check also catches a re-parenting or a sibling move, which tell nobody.
    const bool sorted = !joined_ && std::is_sorted(members_.begin(), members_.end(), precedes);
    if (!sorted) {
        std::sort(members_.begin(), members_.end(), precedes);
        RememberSlots();
    }
    joined_ = false;
    return members_;
}

template <class T>
void DrawRegistry::OrderedList<T>::RememberSlots() {
    for (std::size_t i = 0; i < members_.size(); ++i)
        members_[i]->drawSlot_ = static_cast<std::uint32_t>(i);
}

void DrawRegistry::Add(Renderer& renderer) {
    renderer.parked_ = false;
    renderers_.Add(renderer);
}
void DrawRegistry::Remove(Renderer& renderer) {
    if (renderer.parked_) {
        renderer.parked_ = false;
        return;
    }
    renderers_.Remove(renderer);
}
void DrawRegistry::Park(Renderer& renderer) {
    if (renderer.parked_ || !renderer.IsActiveAndEnabled()) return;
    renderers_.Remove(renderer);
    renderer.parked_ = true;
}
void DrawRegistry::Unpark(Renderer& renderer) {
    if (!renderer.parked_) return;
    renderers_.Add(renderer);
    renderer.parked_ = false;
}
void DrawRegistry::ReserveForRenderers() {
    // A full list is compacted instead of grown when a quarter of it or more is holes: with
    // room for a third more than all the renderers there are, a full list always is.
    const std::size_t renderers = Renderer::LiveCount();
    renderers_.Reserve(renderers + renderers / 3 + 1);
}

DrawRegistry::DrawRegistry() {
    // Room for a level's renderers and effects, so that an effect built in play (a first
    // wall hit) does not grow the lists.
    renderers_.Reserve(1024);
    particleSystems_.Reserve(64);
}

std::span<Renderer* const> DrawRegistry::Renderers() {
    return renderers_.Ordered();
}
std::span<ParticleSystem* const> DrawRegistry::ParticleSystems() {
    return particleSystems_.Ordered();
}
void DrawRegistry::Add(ParticleSystem& system) {
    particleSystems_.Add(system);
}
void DrawRegistry::Remove(ParticleSystem& system) {
    particleSystems_.Remove(system);
}

}  // namespace platform
