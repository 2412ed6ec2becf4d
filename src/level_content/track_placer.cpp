#include "level_content/track_placer.h"

#include <string>
#include <vector>

#include "level_content/item.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "utility/engine_utilities.h"

platform::RequiredReferences TrackPlacer::Required() const {
    using platform::Require;
    return {Require("library", library), Require("itemParent", itemParent),
            Require("trackTransform", trackTransform), Require("endTrackPrefab", endTrackPrefab)};
}

void TrackPlacer::PlaceItemsOnTrack(LevelSavedData& data) {
    Clear();
    trackData = &data;
    if (platform::Transform* track = trackTransform.Get())
        EngineUtilities::SetLocalScale(*track, {}, {}, data.trackLenght);
    if (platform::SceneObject* end = endTrackPrefab.Get())
        end->GetTransform().SetPosition({0.0f, 0.0f, data.trackLenght - kEndTrackInset});
    InstantiateItem(*trackData);
}

void TrackPlacer::Clear() {
    platform::Transform* parent = itemParent.Get();
    if (!parent) return;
    // Destroying takes the child out of the list, so the list is copied first.
    std::vector<platform::Ref<platform::SceneObject>> children;
    for (platform::Transform* child : parent->Children()) children.emplace_back(child->GetObject());
    for (const auto& child : children)
        if (platform::SceneObject* object = child.Get()) GetScene().DestroyImmediate(*object);
}

void TrackPlacer::InstantiateItem(const LevelSavedData& asset) {
    platform::Transform* parent = itemParent.Get();
    for (const CharacterData& record : asset.data) {
        const platform::TemplateRef prefab = library->GetItemByType(record.type);
        if (!prefab) {
            platform::log::Error("track placer: the item library has no template for " +
                                 std::string(ItemTypeName(record.type)) + "; item of record " +
                                 asset.Name() + " left out");
            continue;
        }
        platform::SceneObject& instance = GetScene().Instantiate(*prefab, parent);
        platform::Transform& transform = instance.GetTransform();
        transform.SetPosition(record.position);
        transform.SetRotation(record.rotation);
        transform.SetLocalScale(instance.CompareTag("Character") ? glm::vec3(kCharacterScale)
                                                                 : record.scale);

        const Item* item = instance.GetComponent<Item>();
        if (!item) continue;
        if (platform::Animator* animator = item->animator.Get())
            animator->SetTrigger(item->CoolnessValue() > 0 ? "Dance" : "Idle");
    }
}
