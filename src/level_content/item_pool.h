#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/object_template.h"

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
    /// An idle item of `recipe`, moved under `parent`, activated and reset; or a new instance.
    /// The caller sets its pose.
    platform::SceneObject& Take(platform::Scene& scene, const platform::TemplateRef& recipe,
                                platform::Transform& parent);
    /// Deactivates the item, stops what it was doing and keeps it under `holder`.
    void Give(Item& item, platform::Transform& holder);
    /// Idle items of every template (for tests and the debug overlay).
    std::size_t IdleCount() const;
    /// Items built so far, idle or in play.
    std::size_t MadeCount() const;

private:
    struct Kind {
        const platform::ObjectTemplate* recipe;
        std::vector<platform::Ref<platform::SceneObject>> idle;
        // The next to take: idle items before it have been taken.
        std::size_t head;
        // Instances built so far (idle or not).
        std::size_t made;
    };
    Kind& KindOf(const platform::ObjectTemplate& recipe);

    std::vector<Kind> kinds_;
};
