#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level_content/item_motion.h"
#include "level_content/item_type.h"

/// One item of a level record, kept by value: its kind and its placement. A track record holds
/// world placements; a room record holds placements relative to the club's characters holder.
/// Everything starts at zero (also the rotation, which a capture always fills in).
struct CharacterData {
    ItemType type{};
    /// World units.
    glm::vec3 position{0.0f};
    /// A unit quaternion (content files write it x, y, z, w).
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    /// Scale factor per axis.
    glm::vec3 scale{0.0f};
    /// The item's swing side to side on the track; none when its amplitude is 0.
    Slide slide;

    bool operator==(const CharacterData&) const = default;
};
