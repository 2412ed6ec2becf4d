#pragma once

#include <span>
#include <vector>

#include "level_content/character_data.h"
#include "level_content/script_usage.h"
#include "shared/asset.h"

namespace platform {
class SceneObject;
}

/// A level record: the items of a track (or of a club room) with their placements, the track's
/// length and the level's total coolness. Records are data assets, authored with the level tool
/// and loaded from the level files.
class LevelSavedData : public Asset {
public:
    /// Set by the designer; not read at run time.
    ScriptUsage currentScriptUsage{};
    /// The items, in capture order.
    std::vector<CharacterData> data;
    /// Length of the track along z, in world units (track records).
    // Spelt as the content files and the design spell it; kept on purpose.
    float trackLenght = 0.0f;
    /// Sum of the positive coolness values of the items: the highest score the level allows.
    int totalCoolness = 0;

    /// Captures a layout (an authoring operation): replaces `data` with one record per object,
    /// in order, with its item kind, world position, world rotation and local scale, and sums
    /// the coolness values of 1 or more into `totalCoolness`. `trackLenght` and
    /// `currentScriptUsage` are left as they are. An object without an Item is left out with a
    /// warning; an item without a coolness counts as 0.
    void SetItemList(std::span<platform::SceneObject* const> items);
};
