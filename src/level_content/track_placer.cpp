#include "level_content/track_placer.h"

#include <string>

#include "level_content/item.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/draw_registry.h"
#include "platform/world.h"
#include "utility/engine_utilities.h"

platform::RequiredReferences TrackPlacer::Required() const {
    using platform::Require;
    return {Require("library", library), Require("itemParent", itemParent),
            Require("trackTransform", trackTransform), Require("endTrackPrefab", endTrackPrefab)};
}

void TrackPlacer::PlaceItemsOnTrack(LevelSavedData& data) {
    // The items still on the track are laid out again where they can be (a retry), the rest
    // of them go idle once the new track stands.
    OfferStandingItems();
    trackData = &data;
    if (platform::Transform* track = trackTransform.Get())
        EngineUtilities::SetLocalScale(*track, {}, {}, data.trackLenght);
    if (platform::SceneObject* end = endTrackPrefab.Get())
        end->GetTransform().SetPosition({0.0f, 0.0f, data.trackLenght - kEndTrackInset});
    InstantiateItem(*trackData);
    pool_.GiveUnused(IdleHolder());
    // Room for every item to go idle at once: leaving play in a frame never allocates.
    IdleHolder().ReserveChildren(static_cast<int>(pool_.MadeCount()));
    // And for their colliders and their sleeping bodies, from the level's own count.
    GetWorld().Physics().ReserveForColliders();
    GetWorld().Draws().ReserveForRenderers();
    GetScene().ReserveSightSleepers(pool_.MadeCount());
}

void TrackPlacer::Clear() {
    OfferStandingItems();
    pool_.GiveUnused(IdleHolder());
}

void TrackPlacer::OfferStandingItems() {
    platform::Transform* parent = itemParent.Get();
    if (!parent) return;
    // Destroying takes the child out of the list, so the list is copied first.
    clearing_.clear();
    for (platform::Transform* child : parent->Children())
        clearing_.emplace_back(child->GetObject());
    for (const auto& child : clearing_) {
        platform::SceneObject* object = child.Get();
        if (!object) continue;
        if (Item* item = object->GetComponent<Item>(); item && item->madeFrom)
            pool_.Offer(*item);
        else
            GetScene().DestroyImmediate(*object);
    }
    clearing_.clear();
}

void TrackPlacer::Recycle(Item& item) {
    pool_.Give(item, IdleHolder());
}

platform::Transform& TrackPlacer::IdleHolder() {
    if (platform::Transform* holder = idleHolder_.Get()) return *holder;
    platform::SceneObject& holder =
        GetScene().CreateObject("Idle items", &GetObject().GetTransform());
    holder.SetActive(false);
    idleHolder_ = holder.GetTransform();
    return holder.GetTransform();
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
        platform::SceneObject& instance = pool_.Take(GetScene(), prefab, *parent);
        platform::Transform& transform = instance.GetTransform();
        transform.SetPosition(record.position);
        transform.SetRotation(record.rotation);
        transform.SetLocalScale(instance.CompareTag("Character") ? glm::vec3(kCharacterScale)
                                                                 : record.scale);

        Item* item = instance.GetComponent<Item>();
        if (!item) continue;
        item->recyclerOwner = *this;
        item->recycler = this;
        if (platform::Animator* animator = item->animator.Get())
            animator->SetTrigger(item->CoolnessValue() > 0 ? "Dance" : "Idle");
    }
}
