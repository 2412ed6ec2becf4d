/*
 * Captures a layout of scene objects as a level record, taking the placement from each object's
 * transform and the kind, slide and coolness from its Item.
 */
#include "level_content/level_saved_data.h"

#include <string>

#include "level_content/item.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

void LevelSavedData::SetItemList(std::span<platform::SceneObject* const> items) {
    // Both are cleared first, so that a second capture replaces the earlier one instead of adding
    // to it.
    data = {};
    totalCoolness = 0;
    for (platform::SceneObject* object : items) {
        // A null entry is handled like an object without an Item.
        const Item* item = object ? object->GetComponent<Item>() : nullptr;
        if (!item) {
            platform::log::Warning("level record " + Name() + ": left out '" +
                                   (object ? object->Name() : std::string("(none)")) +
                                   "', which is not an item");
            continue;
        }
        const platform::Transform& transform = object->GetTransform();
        CharacterData record;
        record.type = item->itemType;
        record.position = transform.Position();
        record.rotation = transform.Rotation();
        record.scale = transform.LocalScale();
        record.slide = item->slide;
        if (item->CoolnessValue() >= 1) totalCoolness += item->CoolnessValue();
        data.push_back(record);
    }
}
