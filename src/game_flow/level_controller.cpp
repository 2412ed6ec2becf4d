/*
 * Prepares a freshly instantiated level for play and sends requests to leave it through a fade.
 * StartLevel reads the LevelData on the level instance and passes its contents on to the track
 * placer, the room, the camera and the shared values. CallReload and CallNextLevel differ only in
 * the signal they hand to Transition, whose fade-out callback leads to RaiseAfterDelay, where the
 * signal goes out. _inTransition is the state these steps share, set at the start and cleared just
 * before the raise.
 */
#include "game_flow/level_controller.h"

#include <glm/glm.hpp>

#include "effects/fade_camera.h"
#include "gameplay/camera_rig.h"
#include "gameplay/door_detection.h"
#include "level_content/level_data.h"
#include "level_content/room.h"
#include "level_content/track_placer.h"
#include "platform/animation/tween_service.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/virtual_camera.h"
#include "platform/world.h"
#include "shared/shared_variable.h"
#include "shared/signal.h"

platform::RequiredReferences LevelController::Required() const {
    using platform::Require;
    return {Require("trackPlacer", trackPlacer),
            Require("roomParent", roomParent),
            Require("instantiatedObject", instantiatedObject),
            Require("door", door),
            Require("followCamera", followCamera),
            Require("totalCoolness", totalCoolness)};
}

namespace {
constexpr float kRevealSeconds = 2.0f;
constexpr float kCoverSeconds = 0.5f;
// Real time, so a paused or slowed game clock does not hold the request back.
constexpr float kRequestDelaySeconds = 0.1f;
}  // namespace

void LevelController::StartLevel() {
    // Started before the level data is checked, so the reveal is under way even when setup stops
    // early.
    if (FadeCamera* fader = FadeCamera::Instance.Get()) fader->FadeIn(kRevealSeconds);

    platform::SceneObject* level = instantiatedObject->Get();
    LevelData* levelData = level ? level->GetComponent<LevelData>() : nullptr;
    if (!levelData || !levelData->trackSavedData) {
        platform::log::Error(
            "LevelController: the current level has no LevelData with a track record; "
            "nothing was set up");
        return;
    }
    LevelSavedData& track = *levelData->trackSavedData;
    trackPlacer->PlaceItemsOnTrack(track);

    if (levelData->roomPrefab) {
        platform::SceneObject& room =
            GetScene().Instantiate(*levelData->roomPrefab, roomParent.Get());
        room.GetTransform().SetPosition(glm::vec3(0.0f));
        Room* club = room.GetComponent<Room>();
        // A failure here is only logged: the camera is still aimed at the room and the values
        // below are still published.
        if (club && door.IsValid())
            club->AssignDoorEvent(*door);
        else
            platform::log::Error("LevelController: the room \"" + room.Name() +
                                 "\" has no Room or there is no door; items will not enter it");
        if (platform::VirtualCamera* camera = followCamera.Get()) {
            camera->follow = room.GetTransform();
            camera->priority = camera_rig::kRoomCameraPriority;
            camera->ForceCameraPosition(camera_rig::kRoomCameraPosition,
                                        platform::QuatFromEuler(camera_rig::kRoomCameraEuler));
        }
    } else {
        platform::log::Error("LevelController: the level \"" + level->Name() +
                             "\" names no room template");
    }

    totalCoolness->SetValue(track.totalCoolness);
    // A level overrides the two shares as a pair; it can't replace one and keep the default for
    // the other.
    const StarShares stars = levelData->stars.value_or(defaultStars);
    if (twoStarShare) twoStarShare->SetValue(stars.two);
    if (threeStarShare) threeStarShare->SetValue(stars.three);
}

void LevelController::ShowTutorial() {
    if (showTutorial) showTutorial->Raise();
}

void LevelController::CallReload() {
    Transition(reloadLevel);
}

void LevelController::CallNextLevel() {
    Transition(nextLevel);
}

void LevelController::Transition(Signal* signal) {
    if (_inTransition) return;
    // Stays set through the fade and the delay together, about 0.5 + 0.1 = 0.6 s with a fader; a
    // second request in that time is dropped, not queued.
    _inTransition = true;
    FadeCamera* fader = FadeCamera::Instance.Get();
    if (!fader) {
        // Without a fader there is nothing to wait for; the request still goes out.
        RaiseAfterDelay(signal);
        return;
    }
    // The fade belongs to the fader, which may outlive this controller: hold a handle.
    const platform::Ref<LevelController> self(this);
    fader->FadeOut(kCoverSeconds, [self, signal] {
        if (LevelController* controller = self.Get()) controller->RaiseAfterDelay(signal);
    });
}

void LevelController::RaiseAfterDelay(Signal* signal) {
    GetWorld().Tweens().DelayedCall(*this, kRequestDelaySeconds, [this, signal] {
        // Cleared before the raise, so a listener that asks for another transition from inside the
        // signal is not ignored. A null signal still ends the transition.
        _inTransition = false;
        if (signal) signal->Raise();
    });
}
