#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/object_template.h"

namespace platform {
class Scene;
class SceneObject;
class Transform;
}  // namespace platform

class Item;

/// The track's items that have left play (taken by the door, hit by a wall, cleared with the
/// track), kept inactive so that the next layout (a retry or the next level) reuses them instead
/// of building and destroying thousands of objects. An item taken from the pool is put back to
/// the state of a fresh instance of its template (Item::ResetForReuse) before it is shown.
///
/// The scene owns the objects; the pool keeps handles, so an idle item the scene destroyed (a
/// scene load) simply drops out.
class ItemPool {
public:
    /// An offered item of `recipe`, put behind its siblings and reset; else an idle one, moved
    /// under `parent`, activated and reset; else a new instance. The caller sets its pose.
    platform::SceneObject& Take(platform::Scene& scene, const platform::TemplateRef& recipe,
                                platform::Transform& parent);
    /// Offers an item still standing under the layout's parent to the next Take of its kind,
    /// ahead of the idle ones: it is reused where it stands, without being hidden and shown.
    void Offer(Item& item);
    /// Sends every offered item that no Take used to idle (Give).
    void GiveUnused(platform::Transform& holder);
    /// Deactivates the item, stops what it was doing and keeps it under `holder`.
    void Give(Item& item, platform::Transform& holder);
    /// Idle items of every template (for tests and the debug overlay).
    std::size_t IdleCount() const;
    /// Items built so far, idle or in play.
    std::size_t MadeCount() const;
    /// The most scene objects, and engine objects (objects, transforms, components), one
    /// built item has held (0 before the first is built).
    std::size_t ObjectsPerItem() const { return objectsPerItem_; }
    std::size_t EngineObjectsPerItem() const { return engineObjectsPerItem_; }

private:
    struct Kind {
        const platform::ObjectTemplate* recipe;
        std::vector<platform::Ref<platform::SceneObject>> idle;
        std::vector<platform::Ref<platform::SceneObject>> offered;
        std::size_t offeredHead;
        // The next to take: idle items before it have been taken.
        std::size_t head;
        // Instances built so far (idle or not).
        std::size_t made;
    };
    Kind& KindOf(const platform::ObjectTemplate& recipe);

    std::vector<Kind> kinds_;
    std::size_t objectsPerItem_ = 0;
    std::size_t engineObjectsPerItem_ = 0;
};
