#pragma once

#include "platform/core/object.h"

class ItemLibrary;
class SharedObject;
class Signal;
class TrackPlacer;
namespace platform {
class Scene;
class SceneObject;
class Transform;
}  // namespace platform

namespace app {

class ChapterLookBehaviour;

/// The track: its surface, the parent of the level's items and the end of the track (its
/// trigger, and the places the club and the end camera go to).
struct TrackDef {
    /// Full width of the surface (the door's travel, its opening and both side walls).
    float surfaceWidth = 9.0f;
    ItemLibrary* library = nullptr;
    /// Raised by the end trigger when the door reaches it.
    Signal* endAnimation = nullptr;
    /// The loader's current level instance, whose chapter the scenery dresses in.
    SharedObject* currentLevelObject = nullptr;
};

struct TrackHandles {
    platform::Ref<platform::SceneObject> track;
    platform::Ref<TrackPlacer> placer;
    platform::Ref<platform::Transform> itemParent;
    /// Moved to the end of each level's track by the placer; the crowd and the smoke stand on it.
    platform::Ref<platform::SceneObject> endTrack;
    /// Where the end camera swings to.
    platform::Ref<platform::Transform> endView;
    /// Dresses the carpet and the club's walls in the current level's chapter.
    platform::Ref<ChapterLookBehaviour> chapterLook;
};

/// The track's width from the tuned door: the door's travel, its opening and both walls.
TrackDef DefaultTrackDef(float trackLimits, float openingHalfWidth, float wallWidth);

/// "Track" with "TrackBody", "Items" and "EndTrack" below it.
TrackHandles BuildTrack(platform::Scene& scene, const TrackDef& def);

}  // namespace app
