#pragma once

#include "level_content/level_saved_data.h"
#include "shared/asset.h"

/// Pairs the two records of a level for authoring; nothing in the running game reads it.
class LevelContent : public Asset {
public:
    LevelSavedData* roomSavedData = nullptr;
    LevelSavedData* trackSavedData = nullptr;
};
