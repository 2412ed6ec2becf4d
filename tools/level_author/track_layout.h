#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "level_content/item_motion.h"
#include "level_content/item_type.h"

class ContentLibrary;

namespace level_author {

/// A stretch of track laid out to a plan, among the walls and the loose items:
///  - Cluster: a bunch of cool characters close together, a lame one on each flank;
///  - Zigzag: cool characters alternating between the two sides, a lame one between each pair;
///  - Lanes: three lanes, cool characters along one of them and lame ones in another, the good
///    lane moving once half-way;
///  - ShiftingWalls: a series of walls of lame characters whose gaps shift from one wall to the
///    next, a cool character in each gap's wake;
///  - Props: rows of props of every kind, cool and lame;
///  - Vip: two VIPs, each between two lame guards a door's width apart;
///  - Hoppers: rows of characters that change lane as the door comes near, a lame one behind
///    each in the lane it leaves;
///  - SlidingWalls: walls of lame characters that slide side to side with their gap, a cool
///    character sliding in each gap's wake.
enum class Pattern { Cluster, Zigzag, Lanes, ShiftingWalls, Props, Vip, Hoppers, SlidingWalls };

/// The pattern named "cluster", "zigzag", "lanes", "shifting-walls", "props", "vip", "hoppers"
/// or "sliding-walls".
bool ParsePattern(std::string_view name, Pattern& pattern);

/// What a track is laid out from. The door starts at z = 0 and moves along +z; it steers
/// within about x in [-3, 3], so items stay within [-kHalfWidth, kHalfWidth].
struct LayoutParameters {
    /// Track length in world units.
    float length = 100.0f;
    /// Loose items per 10 units of the playable stretch.
    float density = 1.5f;
    /// Relative weights of cool characters, lame characters and props among the loose items.
    float cool = 0.6f;
    float lame = 0.3f;
    float prop = 0.1f;
    /// Walls of lame characters across the track, each with one gap to steer through.
    int walls = 0;
    /// Width of the gap in each wall, world units.
    float gap = 2.5f;
    std::uint64_t seed = 1;
    /// Stretches laid out to a plan, spread evenly among the walls in this order.
    std::vector<Pattern> patterns;
};

inline constexpr float kHalfWidth = 2.5f;
/// No items before this z (the door gets going) ...
inline constexpr float kStartClear = 12.0f;
/// ... nor within this distance of the end (the end trigger stands 2 units before it).
inline constexpr float kEndClear = 6.0f;
/// The shortest track the layout accepts: room for the clear stretches and a few rows.
inline constexpr float kMinimumLength = 30.0f;

struct PlacedItem {
    ItemType type{};
    glm::vec3 position{0.0f};
    /// Turn about y, degrees; 180 faces the oncoming door.
    float yawDegrees = 180.0f;
    /// The swing of a sliding wall's characters; none for the others.
    Slide slide;
};

/// Lays out a track: the walls and the patterns evenly spread over the playable stretch (each
/// wall's gap at a random place, a cool character waiting just past it), then the loose items
/// scattered between them, never closer than about a body's width to one another. The same
/// parameters give the same layout. Kinds are drawn from the catalogue's groups: cool and lame
/// characters by coolness, props of any coolness.
std::vector<PlacedItem> LayOutTrack(const LayoutParameters& parameters,
                                    const ContentLibrary& content);

}  // namespace level_author
