#pragma once

#include "level_content/level_saved_data.h"
#include "platform/component.h"
#include "platform/object_template.h"

/// On the root of every level template: names the level's track record and its club room
/// template. The level controller reads both when the level starts.
class LevelData : public platform::Component {
public:
    LevelSavedData* trackSavedData = nullptr;
    /// The club room template; its root carries the room component.
    platform::TemplateRef roomPrefab;
};
