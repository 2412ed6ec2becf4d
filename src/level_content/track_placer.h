#pragma once

#include "level_content/item_library.h"
#include "level_content/level_saved_data.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

/// Lays a level's track out from its record when the level starts: clears the previous items,
/// stretches the track body to the record's length, moves the end-of-track object to the end
/// and instantiates every recorded item at its place with its starting animation.
class TrackPlacer : public platform::Component {
public:
    /// Characters stand on the track at this scale whatever their record says.
    static constexpr float kCharacterScale = 1.3f;
    /// The end-of-track object stands this far before the end of the track.
    static constexpr float kEndTrackInset = 2.0f;

    // Designer-set, all required.
    ItemLibrary* library = nullptr;
    /// The record placed last; written by PlaceItemsOnTrack.
    LevelSavedData* trackData = nullptr;
    /// Parent of all placed items; holds nothing else.
    platform::Ref<platform::Transform> itemParent;
    /// The track body, modelled one unit long from its pivot, stretched along z.
    platform::Ref<platform::Transform> trackTransform;
    /// The end-of-track object in the scene, moved to the end of each track.
    platform::Ref<platform::SceneObject> endTrackPrefab;
    platform::RequiredReferences Required() const override;

    /// Lays out a whole level from `data`.
    void PlaceItemsOnTrack(LevelSavedData& data);
    /// Destroys every child of itemParent at once.
    void Clear();

private:
    /// Instantiates the records' items. A kind the library has no template for is left out
    /// with an error (content validation keeps such records out of the shipped levels).
    void InstantiateItem(const LevelSavedData& asset);
};
