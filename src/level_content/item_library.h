#pragma once

#include <vector>

#include "level_content/item_type.h"
#include "platform/core/object_template.h"
#include "shared/asset.h"

/// One template of the catalogue, with the kind that its Item carries.
struct ItemLibraryEntry {
    ItemType itemType{};
    platform::TemplateRef prefab;
};

/// The item catalogue: maps each kind to the template that the track placer and the club
/// placer instantiate. Built from the content's items file, with one template per kind.
class ItemLibrary : public Asset {
public:
    std::vector<ItemLibraryEntry> itemLibraries;

    /// The template of the first entry of that kind, in list order; null when there is none.
    platform::TemplateRef GetItemByType(ItemType type) const;
};
