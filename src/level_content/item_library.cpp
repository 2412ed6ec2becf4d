/*
 * Resolves an item kind to its template by scanning the list linearly.
 */
#include "level_content/item_library.h"

platform::TemplateRef ItemLibrary::GetItemByType(ItemType type) const {
    for (const ItemLibraryEntry& entry : itemLibraries)
        if (entry.itemType == type) return entry.prefab;
    return nullptr;
}
