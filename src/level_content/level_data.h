#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level_content/level_saved_data.h"
#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "shared/star_shares.h"

/// A tutorial stop of a level: where on the track the door halts and the text it shows.
struct TutorialStopRecord {
    /// Distance along the track (z) in world units.
    float z = 0.0f;
    std::string text;
};

/// On the root of every level template: names the level's track record and its club room
/// template. The level controller reads both when the level starts.
class LevelData : public platform::Component {
public:
    LevelSavedData* trackSavedData = nullptr;
    /// The club room template; its root carries the room component.
    platform::TemplateRef roomPrefab;
    /// The level's tutorial stops, in track order; empty for most levels.
    std::vector<TutorialStopRecord> tutorialStops;
    /// The level's own star shares (levelset.json); none: the tuning's.
    std::optional<StarShares> stars;
};
