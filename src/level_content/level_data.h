#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "effects/music_style.h"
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

/// The light a chapter's street and club are drawn in. The defaults are the first chapter's.
struct ChapterLight {
    /// Colour of the key light from above and behind the camera, linear RGB in [0, 1].
    glm::vec3 color{1.0f};
    /// Strength of the key light (1: as the first chapter).
    float intensity = 1.0f;
    /// The colour far things sink into, which is also the sky's.
    glm::vec3 fog{0.05f, 0.02f, 0.09f};
};

/// How the club's room at the end of the track is dressed in a chapter. The defaults are the
/// first chapter's room.
struct ChapterRoom {
    /// The room's floor beside the dance floor, and the back wall's panels.
    glm::vec3 floor{0.1f, 0.06f, 0.12f};
    glm::vec3 backWall{0.2f, 0.077f, 0.246f};
    /// The neon tubes along the side walls: the high one and the low one.
    glm::vec3 neon{1.0f, 0.3f, 0.8f};
    glm::vec3 neonLow{0.3f, 0.9f, 1.0f};
    /// A mirror ball turning over the dance floor.
    bool discoBall = false;
    /// The colour of the pendant lamps over the crowd; none when absent.
    std::optional<glm::vec3> lamps;
};

/// How a chapter of the level set looks and sounds: the carpet's colour, a tint over the
/// club's walls (facade and side walls), the light, the club's room and the music. The
/// defaults are the first chapter's look.
struct ChapterLook {
    /// Linear RGB in [0, 1].
    glm::vec3 carpet{0.5f, 0.05f, 0.12f};
    glm::vec3 walls{1.0f};
    ChapterLight light;
    ChapterRoom room;
    MusicStyle music;
};

/// A chapter of the level set: a name, the index of its first level, and its look.
struct ChapterRecord {
    std::string name;
    int firstLevel = 0;
    ChapterLook look;
};

/// Where a level stands among the chapters of the set.
struct ChapterPlace {
    /// 0 for the first chapter; the player reads it counted from 1.
    int index = 0;
    std::string name;
    /// Whether the level is the first of its chapter.
    bool first = false;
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
    /// The level's chapter; none for a set without chapters or a level outside the set.
    std::optional<ChapterPlace> chapter;
};
