/*
 * Builds the street, the item parent and the end group under one track object, then hands them to
 * the placer that fits them to a level. Whatever depends on the level's length stays outside the
 * stretched body. The parts are made first because the placer and the returned handles refer to
 * them.
 */
#include "app/parts/track_part.h"

#include "app/scene_building.h"
#include "gameplay/camera_rig.h"
#include "gameplay/end_track_detection.h"
#include "level_content/level_data.h"
#include "level_content/track_placer.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

#include "app/chapter_look.h"
#include "app/club_look.h"
#include "effects/carpet_pattern.h"
#include "effects/club_art.h"

namespace app {

using platform::SceneObject;

// The sum is half the width, from the centre line to a wall's outer side: 3 of travel, 1 of
// opening and 0.5 of wall give 9.
TrackDef DefaultTrackDef(float trackLimits, float openingHalfWidth, float wallWidth) {
    TrackDef def;
    def.surfaceWidth = 2.0f * (trackLimits + openingHalfWidth + wallWidth);
    return def;
}

TrackHandles BuildTrack(platform::Scene& scene, const TrackDef& def) {
    SceneObject& track = scene.CreateObject("Track");
    SceneObject& trackBody = Child(track, "TrackBody");
    // One unit long from its pivot at z = 0; the track placer stretches it along z.
    // A red carpet between kerbs, with pavements beyond the door's walls.
    Scenery(trackBody, "Surface",
            club_art::Street(def.surfaceWidth - 2.0f, def.surfaceWidth + 8.0f));
    // Tinted with the default chapter's colour, so the carpet has one before any level is loaded.
    Scenery(trackBody, "Carpet", club_art::Carpet(def.surfaceWidth - 2.0f)).color =
        glm::vec4(ChapterLook{}.carpet, 1.0f);

    // The chevrons are laid once the street has its level's length.
    auto& chevrons = Scenery(track, "CarpetChevrons", nullptr);
    auto& pattern = chevrons.GetObject().AddComponent<CarpetPattern>();
    // The chevrons are the body's sibling and reach it through this reference; as its children
    // they would be stretched along z with it.
    pattern.street = platform::Ref<platform::Transform>(trackBody.GetTransform());

    SceneObject& itemParent = Child(track, "Items");
    SceneObject& endTrack = Child(track, "EndTrack");
    endTrack.SetTag("EndTrack");
    BuildClubFacade(endTrack, def.surfaceWidth - 2.0f);
    // The trigger, the room position and the end view are children of the end group, so moving the
    // group carries them along and their local offsets hold at any track length.
    SceneObject& endTrigger = Child(endTrack, "EndTrigger");
    AddTrigger(endTrigger, {20.0f, 4.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    endTrigger.AddComponent<EndTrackDetection>().endAnimation = def.endAnimation;
    Child(endTrack, "RoomEndPosition")
        .GetTransform()
        .SetLocalPosition(camera_rig::kRoomEndPosition);
    SceneObject& endView = Child(endTrack, "EndView");
    endView.GetTransform().SetLocalPosition(camera_rig::kEndViewPosition);
    endView.GetTransform().SetLocalEulerAngles(camera_rig::kEndViewEuler);

    auto& placer = track.AddComponent<TrackPlacer>();
    placer.library = def.library;
    placer.itemParent = platform::Ref<platform::Transform>(itemParent.GetTransform());
    placer.trackTransform = platform::Ref<platform::Transform>(trackBody.GetTransform());
    // Despite the field's name this is the live object in the scene, with its children already in
    // place.
    placer.endTrackPrefab = platform::Ref<SceneObject>(endTrack);
    auto& chapterLook = track.AddComponent<ChapterLookBehaviour>();
    chapterLook.currentLevelObject = def.currentLevelObject;
    return {track,      placer, itemParent.GetTransform(), endTrack, endView.GetTransform(),
            chapterLook};
}

}  // namespace app
