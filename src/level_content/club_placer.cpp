/*
 * Fills a room with hidden copies of its furnishing and later lets arriving items turn into them.
 * AssignAllFurniture adds the copies; MoveCharacterToPosition claims a free one, glides the
 * arrival into its pose and, when the move completes, starts the routine that swaps the two. The
 * list of copies with their taken flags links both halves: a flag is set once and goes away only
 * when the club is cleared.
 */
#include "level_content/club_placer.h"

#include <string>

#include "platform/animation/tween_service.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/world.h"
#include "utility/engine_utilities.h"

void ClubPlacer::AssignAllFurniture(const LevelSavedData* data) {
    // Cleared before the null check, so null data leaves an empty club.
    ClearClub();
    roomData = data;
    if (!data) return;
    for (const CharacterData& record : data->data) AddCharacter(record.type);
}

void ClubPlacer::AddCharacter(ItemType type) {
    platform::Transform* holder = charactersHolder.Get();
    if (!library || !roomData || !holder) return;
    const platform::TemplateRef recipe = library->GetItemByType(type);
    // Every copy of a kind stands at the place of the kind's first record.
    const CharacterData* place = nullptr;
    for (const CharacterData& record : roomData->data)
        if (record.type == type) {
            place = &record;
            break;
        }
    if (!place) return;
    if (!recipe) {
        // The room asks for a kind the catalogue lacks: that record stays empty.
        platform::log::Warning("Club placer: no template for item kind " +
                               std::string(ItemTypeName(type)) + "; its place stays empty");
        return;
    }
    platform::SceneObject& copy = GetScene().Instantiate(*recipe, holder);
    platform::Transform& transform = copy.GetTransform();
    transform.SetLocalPosition(place->position);
    transform.SetLocalRotation(place->rotation);
    transform.SetLocalScale(place->scale);
    Item* item = copy.GetComponent<Item>();
    // A copy without an Item stays under the holder unlisted, so no arrival can take it.
    if (!item) return;
    item->DeactivateCollider();
    item->HideFurniture();
    _furnitureData.emplace_back(*item, false);
}

void ClubPlacer::MoveCharacterToPosition(platform::SceneObject& obj) {
    platform::Transform* holder = charactersHolder.Get();
    if (!holder) return;
    platform::Transform& transform = obj.GetTransform();
    // The arrival must share the copy's parent before the tweens start, because they aim at the
    // copy's local pose.
    transform.SetParent(holder, true);
    Item* arriving = obj.GetComponent<Item>();
    if (!arriving) return;
    arriving->DeactivateCollider();
    const ItemType type = arriving->itemType;

    for (auto& [copyRef, taken] : _furnitureData) {
        Item* copy = copyRef.Get();
        if (taken || !copy || copy->itemType != type) continue;
        // Taken at once, so that the next arrival of the kind goes to another copy.
        taken = true;
        const platform::Transform& pose = copy->GetTransform();
        platform::TweenService& tweens = GetWorld().Tweens();
        tweens.Scale(*this, transform, pose.LocalScale(), kGlideSeconds);
        tweens.LocalRotate(*this, transform, pose.LocalRotation(), kGlideSeconds);
        // Either object may be gone when the glide ends, so the callback holds Refs and the
        // routine checks both again.
        const platform::Ref<platform::SceneObject> objRef(obj);
        const platform::Ref<Item> itemRef(*copy);
        // The three tweens last equally long, so the end of the move stands for the end of the
        // glide.
        tweens.LocalMove(*this, transform, pose.LocalPosition(), kGlideSeconds)
            .OnComplete(
                [this, objRef, itemRef] { StartRoutine(DestroyTrackFurniture(objRef, itemRef)); });
        return;
    }
}

platform::Routine ClubPlacer::DestroyTrackFurniture(platform::Ref<platform::SceneObject> obj,
                                                    platform::Ref<Item> item) {
    // Counted from the end of the glide: the swap comes 0.25 + 0.25 = 0.5 seconds after the
    // arrival was taken in.
    co_await platform::WaitSeconds{kSwapDelaySeconds};
    if (platform::SceneObject* arrived = obj.Get()) GetScene().Destroy(*arrived);
    if (Item* copy = item.Get()) copy->ActivateMainObject();
}

void ClubPlacer::ClearClub() {
    // A swap already waiting holds its own Refs and does not need this list.
    _furnitureData.clear();
    // Destruction waits for the end of the frame, so a refurnishing in the same frame is kept.
    if (platform::Transform* holder = charactersHolder.Get())
        EngineUtilities::DestroyAllChildren(*holder);
}
