#include "level_content/track_placer.h"

#include <string>

#include "level_content/item.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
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
    movers_.clear();
    motionSeconds_ = 0.0;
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
    MoveItems();
}

void TrackPlacer::OnUpdate() {
    if (movers_.empty()) return;
    motionSeconds_ += GetWorld().GetTime().deltaTime;
    MoveItems();
}

void TrackPlacer::MoveItems() {
    const platform::Transform* parent = itemParent.Get();
    const platform::Transform* doorTransform = door.Get();
    const float doorZ = doorTransform ? doorTransform->Position().z : 0.0f;
    // An item stops moving once it leaves the track: the door took it (its collider is off and
    // it walks to the club), a wall took it, or it went idle.
    std::erase_if(movers_, [&](const Mover& mover) {
        const Item* item = mover.item.Get();
        const platform::Collider* collider = item ? item->collider.Get() : nullptr;
        return !item || !collider || !collider->IsActiveAndEnabled() ||
               item->GetTransform().Parent() != parent;
    });
    for (Mover& mover : movers_) {
        Item& item = *mover.item.Get();
        float x = mover.x + SlideOffset(item.slide, motionSeconds_);
        if (item.laneChange.Moves()) {
            if (mover.laneChangeStart < 0.0 && doorTransform &&
                doorZ >= mover.z - item.laneChange.ahead)
                mover.laneChangeStart = motionSeconds_;
            if (mover.laneChangeStart >= 0.0)
                x += LaneChangeOffset(item.laneChange, mover.x,
                                      static_cast<float>(motionSeconds_ - mover.laneChangeStart));
        }
        platform::Transform& transform = item.GetTransform();
        glm::vec3 position = transform.Position();
        // Written only when it changed: a move takes the collider out of the resting set.
        if (position.x != x) {
            position.x = x;
            transform.SetPosition(position);
        }
    }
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
        // An item is offered only when its madeFrom is set; without it, the item is destroyed like
        // a child that is no item.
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
    const std::size_t count = asset.data.size();
    bool reserved = false;
    for (std::size_t at = 0; at < count; ++at) {
        const CharacterData& record = asset.data[at];
        const platform::TemplateRef prefab = library->GetItemByType(record.type);
        if (!prefab) {
            platform::log::Error("track placer: the item library has no template for " +
                                 std::string(ItemTypeName(record.type)) + "; item of record " +
                                 asset.Name() + " left out");
            continue;
        }
        const std::size_t madeBefore = pool_.MadeCount();
        platform::SceneObject& instance = pool_.Take(GetScene(), prefab, *parent);
        // At the first item built new (a retry builds none), room for the rest of the track's
        // at once: the scene's lists grow once instead of doubling their way up.
        if (!reserved && pool_.MadeCount() > madeBefore) {
            const std::size_t rest = count - at - 1;
            GetScene().ReserveObjects(pool_.ObjectsPerItem() * rest);
            platform::Object::ReserveFor(pool_.EngineObjectsPerItem() * rest);
            reserved = true;
        }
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
        item->slide = record.slide;
        if (record.slide.Moves() || item->laneChange.Moves())
            movers_.push_back({*item, record.position.x, record.position.z});
    }
}
