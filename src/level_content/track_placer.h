#pragma once

#include <vector>

#include "level_content/item.h"
#include "level_content/item_library.h"
#include "level_content/item_pool.h"
#include "level_content/level_saved_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

/// Lays a level's track out from its record when the level starts: clears the previous items,
/// stretches the track body to the record's length, moves the end-of-track object to the end
/// and puts every recorded item at its place with its starting animation. Items that leave
/// play (Item::Retire) and those cleared with the track wait, inactive, under an idle holder
/// below the placer, and the next layout reuses them before it builds new ones: a retry or the
/// next level moves objects instead of building and destroying thousands of them.
class TrackPlacer : public platform::Component, public ItemRecycler {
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
    /// Optional: the door, whose coming near starts a lane change. Without it no item changes
    /// lane (sliding items still slide).
    platform::Ref<platform::Transform> door;
    platform::RequiredReferences Required() const override;

    /// Moves the items that move (a lane change, a slide) by the level's clock.
    void OnUpdate() override;
    /// Seconds the level's clock has run since the track was laid out.
    double MotionSeconds() const { return motionSeconds_; }
    /// Items of the layout that move and are still waiting on the track.
    std::size_t MovingItemCount() const { return movers_.size(); }

    /// Lays out a whole level from `data`.
    void PlaceItemsOnTrack(LevelSavedData& data);
    /// Takes every item off the track at once: items go idle for the next layout; any other
    /// child of itemParent is destroyed.
    void Clear();
    /// Takes `item`, which this placer laid out (Item::Retire checks), out of play now:
    /// inactive, under the idle holder, for the next layout.
    void Recycle(Item& item) override;
    /// Items waiting for the next layout.
    std::size_t IdleItemCount() const { return pool_.IdleCount(); }

private:
    /// Instantiates the records' items. A kind the library has no template for is left out
    /// with an error (content validation keeps such records out of the shipped levels).
    void InstantiateItem(const LevelSavedData& asset);
    platform::Transform& IdleHolder();
    /// Offers every item on the track to the next layout; destroys any other child.
    void OfferStandingItems();

    // An item laid out with a motion, while it waits on the track: where it was recorded, and
    // when its lane change began (below 0 until the door comes near).
    struct Mover {
        platform::Ref<Item> item;
        float x = 0.0f;
        float z = 0.0f;
        double laneChangeStart = -1.0;
    };
    void MoveItems();

    ItemPool pool_;
    std::vector<Mover> movers_;
    double motionSeconds_ = 0.0;
    platform::Ref<platform::Transform> idleHolder_;
    // The children being cleared, kept so that clearing a track does not allocate.
    std::vector<platform::Ref<platform::SceneObject>> clearing_;
};
