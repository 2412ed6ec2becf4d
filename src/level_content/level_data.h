#pragma once

#include <optional>

#include <glm/glm.hpp>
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

/// How a chapter of the level set looks: the carpet's colour, a tint over the club's walls
/// (facade and side walls). The defaults are the first chapter's look.
struct ChapterLook {
    /// Linear RGB in [0, 1].
    glm::vec3 carpet{0.5f, 0.05f, 0.12f};
    glm::vec3 walls{1.0f};
};

/// A chapter of the level set: a name, the index of its first level, and its look.
struct ChapterRecord {
    std::string name;
    int firstLevel = 0;
    ChapterLook look;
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
    /// The look of the level's chapter (the first chapter that holds it in the set).
    ChapterLook look;
};
