#pragma once

#include <cstdint>

#include "level_author/track_layout.h"

class AssetRegistry;
class LevelSavedData;

namespace bench {

/// A generated track of any length at the density of the longest shipped levels: one item
/// every kSpacing units along z after the clear start, at a random x within the authoring
/// tool's half width of the track, kinds drawn cool : lame : prop = 3.5 : 5 : 1.5, facing the door.
/// Items are laid out in z order from one seed, so every generated track begins with the same items
/// and tracks of different lengths differ only in how far they go on.
struct GeneratedTrack {
    /// Units along z between consecutive items (the shipped levels have about 1.4).
    static constexpr float kSpacing = 1.4f;
    static constexpr float kStartClear = level_author::kStartClear;
    static constexpr float kEndClear = level_author::kEndClear;

    /// Track length for `items` items.
    static float Length(int items);
};

/// Replaces `record`'s items with a generated track of `items` items, sets its length and its
/// total coolness from the catalogue's "coolness/<Kind>" values in `registry`.
void FillGeneratedTrack(LevelSavedData& record, int items, const AssetRegistry& registry,
                        std::uint64_t seed = 7);

}  // namespace bench
